// Any bytes as a skin: the part before the first two NUL bytes as the .osf
// text, the rest as its background and 50:50 pictures. The reader must
// refuse or load, never crash. What it loads must hold the numbers the file
// gave, and what it refuses must be none, by an independent reading: Qt's
// C-locale number parser, rounded half to even.
#include "inifile.h"
#include "skinfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The whole number a value text stands for, when it lies from lo to hi.
std::optional<double> expected(const QString &text, double lo, double hi)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < lo || r > hi)
        return std::nullopt;
    return r;
}

void require(bool condition, const char *what, const QString &section, const QString &key, const QString &text)
{
    if (condition)
        return;
    std::fprintf(stderr, "%s: [%s] %s=\"%s\"\n", what, qPrintable(section), qPrintable(key), qPrintable(text));
    __builtin_trap();
}

} // namespace

// Decoders complain about every broken picture: warnings are no findings.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    // Two bytes: as a C string "\0\0" would be empty and found at 0.
    const qsizetype cut = all.indexOf(QByteArrayView("\0\0", 2));
    const QByteArray text = cut < 0 ? all : all.left(cut);
    const QByteArray picture = cut < 0 ? QByteArray() : all.mid(cut + 2);

    const QString path = dir.filePath(QStringLiteral("Fuzz.osf"));
    const QString base = *orv::skinBase(path);
    put(path, text);
    for (orv::SkinSlot slot : {orv::SkinSlot::Back, orv::SkinSlot::Five}) {
        if (picture.isEmpty())
            QFile::remove(orv::skinPicturePath(base, slot));
        else
            put(orv::skinPicturePath(base, slot), picture);
    }
    orv::SkinLayout layout;
    orv::SkinReadError error;
    const QString main = QStringLiteral("Main");
    if (orv::readSkin(path, &layout, &error)) {
        const orv::IniFile ini(path);
        for (const orv::SkinValueRef &v : orv::skinGeometryOrder()) {
            const QString section = orv::skinSection(v.element), key = orv::skinKeyName(v.key);
            const QString text = ini.read(section, key);
            const auto want = expected(text, -32768, 32767);
            require(want && *want == layout.rect(v.element).value(v.key), "loaded a value that is no such number",
                    section, key, text);
        }
        for (auto [name, loaded] : {std::pair{"BackColor", layout.backColor}, std::pair{"ForeColor", layout.foreColor}}) {
            const QString key = QString::fromLatin1(name);
            const QString text = ini.read(main, key);
            const auto want = expected(text, INT32_MIN, INT32_MAX);
            require(want && *want == loaded, "loaded a colour that is no such number", main, key, text);
        }
    } else if (error.kind == orv::SkinReadError::BadValue) {
        const bool colour = error.section == main;
        require(!expected(error.value, colour ? INT32_MIN : -32768, colour ? INT32_MAX : 32767), "refused a number",
                error.section, error.key, error.value);
    } else if (error.kind == orv::SkinReadError::None) {
        __builtin_trap();
    }
    return 0;
}
