// Any bytes as a skin: the first part as the .osf text, the rest as its
// background and 50:50 pictures. The reader must refuse or load, never
// crash; what it loads must hold the numbers the file gave.
#include "inifile.h"
#include "skinfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = all.indexOf("\0\0", 0);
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
    if (orv::readSkin(path, &layout, &error)) {
        const auto top = orv::skinGeometryValue(orv::IniFile(path).read(QStringLiteral("Money"), QStringLiteral("Top")));
        if (!top || *top != layout.rect(orv::SkinElement::Money).top)
            __builtin_trap();
    } else if (error.kind == orv::SkinReadError::None) {
        __builtin_trap();
    }
    return 0;
}
