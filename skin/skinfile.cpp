#include "skinfile.h"

#include "filereplace.h"
#include "inifile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <cmath>
#include <future>
#include <vector>

namespace orv {

namespace {

QImage atElementSize(const SkinLayout &layout, SkinSlot sizeSlot, const QImage &image)
{
    const auto element = skinElementSizedBy(sizeSlot);
    if (!element || image.isNull())
        return image;
    const SkinRect &r = layout.rect(*element);
    const int w = int(std::nearbyint(r.width / 15.0));
    const int h = int(std::nearbyint(r.height / 15.0));
    if (w < 1 || h < 1 || QSize(w, h) == image.size())
        return image;
    // No smoothing: magenta must stay exactly magenta.
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool writeFile(const QString &path, const QByteArray &bytes, SkinSaveError *error)
{
    QString why;
    if (bytes.isEmpty())
        why = QStringLiteral("the picture could not be encoded");
    else if (replaceFile(path, bytes, &why))
        return true;
    if (error)
        *error = {SkinSaveError::WriteFailed, QStringLiteral("Could not write %1: %2").arg(path, why)};
    return false;
}

bool removeFile(const QString &path, SkinSaveError *error)
{
    QFile f(path);
    if (!QFileInfo::exists(path) || f.remove())
        return true;
    if (error)
        *error = {SkinSaveError::WriteFailed, QStringLiteral("Could not delete %1: %2").arg(path, f.errorString())};
    return false;
}

} // namespace

SkinPicture loadSkinPicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return {SkinPicture::Unreadable, {}, reader.errorString(), {}};
    return {SkinPicture::Loaded, image, {}, reader.format()};
}

bool readSkin(const QString &path, SkinLayout *layout, SkinReadError *error)
{
    auto fail = [&](SkinReadError e) {
        if (error)
            *error = std::move(e);
        return false;
    };
    if (!hasSkinExtension(path))
        return fail({SkinReadError::NotASkinPath, path, {}, {}, {},
                     QStringLiteral("A skin file name ends in .osf")});
    SkinLayout out;
    out.path = path;
    const QString base = *skinBase(path);
    for (int i = 0; i < SkinSlotCount; ++i) {
        const QString file = skinPicturePath(base, SkinSlot(i));
        SkinPicture p = loadSkinPicture(file);
        if (p.state == SkinPicture::Unreadable)
            return fail({SkinReadError::UnreadablePicture, file, {}, {}, {}, p.reason});
        out.pictures[size_t(i)] = std::move(p.image);
    }
    const IniFile ini(path);
    for (const SkinValueRef &v : skinGeometryOrder()) {
        const QString section = skinSection(v.element), key = skinKeyName(v.key);
        const QString text = ini.read(section, key);
        const auto value = skinGeometryValue(text);
        if (!value)
            return fail({SkinReadError::BadValue, path, section, key, text,
                         QStringLiteral("[%1] %2 is not a number from -32768 to 32767").arg(section, key)});
        out.rect(v.element).set(v.key, *value);
    }
    for (auto [key, target] : {std::pair{"BackColor", &out.backColor}, std::pair{"ForeColor", &out.foreColor}}) {
        const QString k = QString::fromLatin1(key);
        const QString text = ini.read(QStringLiteral("Main"), k);
        const auto value = skinColourValue(text);
        if (!value)
            return fail({SkinReadError::BadValue, path, QStringLiteral("Main"), k, text,
                         QStringLiteral("[Main] %1 is not a colour number").arg(k)});
        *target = *value;
    }
    *layout = std::move(out);
    return true;
}

QByteArray encodeSkinPicture(SkinSlot slot, const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (slot == SkinSlot::Back) {
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(false);
        writer.setOptimizedWrite(false);
        if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
            return {};
    } else if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) {
        return {};
    }
    return bytes;
}

bool writeSkin(const SkinLayout &layout, const QString &path, QString *savedPath, SkinSaveError *error)
{
    const QString file = withSkinExtension(path);
    if (savedPath)
        *savedPath = file;
    const QString base = *skinBase(file);
    using S = SkinSlot;

    // What each slot becomes, by the rule for an empty slot where it is
    // empty. A missing lifeline stops the save after the slots before it.
    struct Job
    {
        QString target;
        SkinSlot slot;
        QImage image; // null: the file is deleted
    };
    QList<Job> jobs;
    const char *missing = nullptr;
    for (int i = 0; i < SkinSlotCount && !missing; ++i) {
        const S slot = S(i);
        QImage image = atElementSize(layout, slot, layout.picture(slot));
        if (image.isNull()) {
            std::optional<S> fallback;
            switch (slot) {
            case S::Five: missing = "Must have a 50/50 Life Line Image"; break;
            case S::Aud: missing = "Must have a Aud. Life Line Image"; break;
            case S::Phone: missing = "Must have a Phone a Friend Life Line Image"; break;
            case S::FiveRoll: fallback = S::Five; break;
            case S::AudRoll: fallback = S::Aud; break;
            case S::PhoneRoll: fallback = S::Phone; break;
            case S::RestartRoll: fallback = S::Restart; break;
            case S::NextRoll: fallback = S::Next; break;
            case S::GotoGameRoll: fallback = S::GotoGame; break;
            case S::YesRoll: fallback = S::Yes; break;
            case S::NoRoll: fallback = S::No; break;
            default: break;
            }
            if (missing)
                break;
            if (fallback)
                image = atElementSize(layout, *fallback, layout.picture(*fallback));
        }
        jobs.append({skinPicturePath(base, slot), slot, image});
    }

    // Each file is flushed to the disk on its own; side by side the flushes
    // overlap instead of adding up (a skin has up to eighteen).
    std::vector<std::future<SkinSaveError>> done;
    for (const Job &job : jobs)
        done.push_back(std::async(std::launch::async, [job] {
            SkinSaveError e;
            if (job.image.isNull())
                removeFile(job.target, &e);
            else
                writeFile(job.target, encodeSkinPicture(job.slot, job.image), &e);
            return e;
        }));
    SkinSaveError first;
    for (auto &f : done) {
        SkinSaveError e = f.get();
        if (first.kind == SkinSaveError::None)
            first = e;
    }
    if (first.kind != SkinSaveError::None) {
        if (error)
            *error = first;
        return false;
    }
    if (missing) {
        if (error)
            *error = {SkinSaveError::MissingLifeline, QString::fromLatin1(missing)};
        return false;
    }

    QList<IniFile::Write> writes;
    for (const SkinValueRef &v : skinGeometryOrder())
        writes.append({skinSection(v.element), skinKeyName(v.key),
                       QString::number(layout.rect(v.element).value(v.key))});
    writes.append({QStringLiteral("Main"), QStringLiteral("BackColor"), QString::number(layout.backColor)});
    writes.append({QStringLiteral("Main"), QStringLiteral("ForeColor"), QString::number(layout.foreColor)});
    QString why;
    if (!IniFile(file).writeAll(writes, &why)) {
        if (error)
            *error = {SkinSaveError::WriteFailed, QStringLiteral("Could not write %1: %2").arg(file, why)};
        return false;
    }
    return true;
}

} // namespace orv
