#include "upgrade.h"

#include "cp1252.h"
#include "enc2.h"
#include "filereplace.h"
#include "inifile.h"
#include "qsetfile.h"
#include "substcipher.h"

#include <QFile>

namespace orv {
namespace {

constexpr const char *kQuestionKeys[] = {"question", "correct", "a", "c", "d", "b", "ll"};
constexpr const char *kMainSubst[] = {"Time", "5050", "Phone", "Aud", "QNumber"};
constexpr const char *kMainNumeric[] = {"Time", "5050", "Phone", "Aud", "QNumber", "UseMoney"};
constexpr const char *kInfoNumeric[] = {"EMail", "URL", "Auth", "Diff", "Title", "Comments"};

} // namespace

bool UpgradeQSet(const QSetFile &set, const std::function<void()> &pump)
{
    const QString ver = set.ReadQSetKey(QStringLiteral("Main"), QStringLiteral("Ver"));
    if (ver == QLatin1String("2b"))
        return true;
    const bool numeric = ver == QLatin1String(".447.#447");

    QFile in(set.QSetPath());
    QByteArray content;
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            return false;
        content = in.readAll();
        in.close();
    }

    // The same reads and writes as key by key through the file, on the
    // content in memory: each value read as the selected set reads it.
    const int buffer = set.bufferChars();
    const auto recode = [&](const char *section, const char *key) {
        const QString raw = IniFile::valueOf(content, QLatin1String(section), QLatin1String(key), buffer);
        const QString plain = numeric ? Enc2::DecodeNumeric(raw, QLatin1String(Enc2::SetKey))
                                      : SubstCipher::SubstDecode(raw);
        content = IniFile::withValue(content, section, key, toCp1252(plain));
        if (pump)
            pump();
    };

    for (int n = 1; n <= 15; ++n) {
        const QByteArray section = QByteArray::number(n);
        for (const char *key : kQuestionKeys)
            recode(section.constData(), key);
    }
    if (numeric) {
        for (const char *key : kMainNumeric)
            recode("Main", key);
        for (const char *key : kInfoNumeric)
            recode("Info", key);
    } else {
        for (const char *key : kMainSubst)
            recode("Main", key);
    }
    content = IniFile::withValue(content, "Main", "Ver", "2b");

    return replaceFile(set.QSetPath(), content);
}

} // namespace orv
