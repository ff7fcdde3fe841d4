#pragma once
// Zip files for the tests of .ods and .xlsx sheets: made from parts given as
// text, and a part read back. Through libzip, as the program does.
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <zip.h>

#include <utility>

using ZipParts = QList<std::pair<QByteArray, QByteArray>>; // name, content

// The parts as a zip file, each deflated; empty when libzip failed.
inline QByteArray zipOf(const ZipParts &parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer);
    for (const auto &[name, data] : parts) {
        zip_source_t *source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        if (!source || zip_file_add(zip, name.constData(), source, 0) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            zip_source_free(buffer);
            return {};
        }
    }
    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_close(zip) == 0 && zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(qsizetype(stat.size));
        if (zip_source_read(buffer, bytes.data(), stat.size) != zip_int64_t(stat.size))
            bytes.clear();
        zip_source_close(buffer);
    } else {
        zip_discard(zip);
    }
    zip_source_free(buffer);
    return bytes;
}

// The names of a zip file's entries in their order, and one entry's bytes
// (a null array when it is not there).
inline QStringList zipNames(const QByteArray &file)
{
    QStringList names;
    zip_source_t *source = zip_source_buffer_create(file.constData(), zip_uint64_t(file.size()), 0, nullptr);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!zip) {
        zip_source_free(source);
        return names;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
        names << QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
    zip_discard(zip);
    return names;
}

inline QByteArray zipPart(const QByteArray &file, const char *name)
{
    QByteArray bytes;
    zip_source_t *source = zip_source_buffer_create(file.constData(), zip_uint64_t(file.size()), 0, nullptr);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!zip) {
        zip_source_free(source);
        return bytes;
    }
    zip_stat_t stat;
    zip_file_t *f = zip_stat(zip, name, 0, &stat) == 0 ? zip_fopen(zip, name, 0) : nullptr;
    if (f) {
        bytes.resize(qsizetype(stat.size));
        if (zip_fread(f, bytes.data(), stat.size) != zip_int64_t(stat.size))
            bytes = QByteArray();
        zip_fclose(f);
    }
    zip_discard(zip);
    return bytes;
}
