/*
 * Converts an old coded question set into plain text marked "2b". UpgradeQSet reads the file from
 * disk and returns at once if it is already marked. Otherwise it runs upgradeText on the in-memory
 * IniText, turns the result into bytes and replaces the file. The first of those three steps to
 * fail ends the chain and fills *failure. upgradeText picks the decoder from Main/Ver, reads every
 * coded value in one call, and writes them back with the marker in one apply.
 */
#include "upgrade.h"

#include "enc2.h"
#include "filereplace.h"
#include "inifile.h"
#include "qsetfile.h"
#include "substcipher.h"

#include <QFile>

namespace orv {
namespace {

// There are seven keys in each section from "1" to "15", so 105 question values are decoded
// whichever coding the set uses.
constexpr const char *kQuestionKeys[] = {"question", "correct", "a", "c", "d", "b", "ll"};
constexpr const char *kMainSubst[] = {"Time", "5050", "Phone", "Aud", "QNumber"};
constexpr const char *kMainNumeric[] = {"Time", "5050", "Phone", "Aud", "QNumber", "UseMoney"};
// Info values are read only in the numeric form; the substitution form decodes just the Main keys
// in kMainSubst.
constexpr const char *kInfoNumeric[] = {"EMail", "URL", "Auth", "Diff", "Title", "Comments"};

} // namespace

bool UpgradeQSet(const QSetFile &set, const std::function<void()> &pump, UpgradeFailure *failure)
{
    // The file as it is on disk, whatever is held of it in memory.
    QFile in(set.QSetPath());
    QByteArray content;
    // A missing file leaves content empty and the upgrade goes on; only a file that exists but
    // cannot be opened fails here.
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly)) {
            if (failure)
                *failure = {in.errorString(), {}};
            return false;
        }
        content = in.readAll();
        in.close();
    }
    IniText text(content);
    if (text.value(QStringLiteral("Main"), QStringLiteral("Ver"), set.bufferChars()) == QLatin1String("2b"))
        return true;
    QString reason;
    QByteArray bytes;
    if (upgradeText(text, set.bufferChars(), pump, &reason) && text.fileBytes(&bytes, &reason)
        && replaceFile(set.QSetPath(), bytes, &reason, set.programFolder()))
        return true;
    if (failure)
        *failure = {reason, text.readableBytes()};
    return false;
}

bool upgradeText(IniText &text, int bufferChars, const std::function<void()> &pump, QString *error)
{
    const QString ver = text.value(QStringLiteral("Main"), QStringLiteral("Ver"), bufferChars);
    if (ver == QLatin1String("2b"))
        return true;
    // This one Ver value selects Enc2's numeric decoding with the set key; any other value except
    // "2b" selects the substitution cipher.
    const bool numeric = ver == QLatin1String(".447.#447");

    // One reading of the file and one replacement: the values read as the
    // selected set reads them (through its buffer), decoded, written back.
    QList<IniText::Key> keys;
    for (int n = 1; n <= 15; ++n)
        for (const char *key : kQuestionKeys)
            keys.append({QString::number(n), QLatin1String(key)});
    if (numeric) {
        for (const char *key : kMainNumeric)
            keys.append({QStringLiteral("Main"), QLatin1String(key)});
        for (const char *key : kInfoNumeric)
            keys.append({QStringLiteral("Info"), QLatin1String(key)});
    } else {
        for (const char *key : kMainSubst)
            keys.append({QStringLiteral("Main"), QLatin1String(key)});
    }
    // raw[i] belongs to keys[i]: there are 110 keys in the substitution form and 117 in the
    // numeric one.
    const QStringList raw = text.values(keys, bufferChars);
    QList<IniFile::Write> writes;
    writes.reserve(keys.size() + 1);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString plain = numeric ? Enc2::DecodeNumeric(raw[i], QLatin1String(Enc2::SetKey))
                                      : SubstCipher::SubstDecode(raw[i]);
        writes.append({keys[i].section, keys[i].key, plain});
        if (pump)
            pump();
    }
    // The marker goes last, in the same apply as the decoded values.
    writes.append({QStringLiteral("Main"), QStringLiteral("Ver"), QStringLiteral("2b")});
    return text.apply(writes, error);
}

} // namespace orv
