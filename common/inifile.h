#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace orv {

// One key at a time of an INI-style profile file, read and written the way
// the old Windows programs did, so that files written by them and by hand
// read the same here. Every write keeps all other bytes of the file and
// replaces the file atomically.
class IniFile
{
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }

    // The value as a read through a buffer of bufferChars characters gives it:
    // at most bufferChars - 1 characters. Missing file, section or key: "".
    QString read(const QString &section, const QString &key, int bufferChars = 255) const;

    // Writes one value; returns false (with a reason in *error) when the
    // file could not be replaced. Line breaks in the value become blanks.
    bool write(const QString &section, const QString &key, const QString &value,
               QString *error = nullptr) const;

    struct Write
    {
        QString section, key, value;
    };
    // Applies the writes in order to one reading of the file and replaces it
    // once: the same bytes as calling write() for each, without a flush per
    // value. Nothing is written when any of them fails.
    bool writeAll(const QList<Write> &writes, QString *error = nullptr) const;

    // The byte-level rules, usable without a file.
    static QByteArray lookup(QByteArrayView content, QByteArrayView section, QByteArrayView key);
    // lookup() as text, cut as a read through a buffer of bufferChars cuts it.
    static QString valueOf(QByteArrayView content, const QString &section, const QString &key,
                           int bufferChars);
    static QByteArray withValue(const QByteArray &content, QByteArrayView section,
                                QByteArrayView key, QByteArrayView value);
    // The bytes a value is stored as, so that it reads back exactly.
    static QByteArray storedForm(QByteArrayView value);

private:
    QString m_path;
};

} // namespace orv
