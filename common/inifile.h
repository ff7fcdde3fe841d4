#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace orv {

// One key at a time of an INI-style profile file, read and written the way
// the old Windows programs did, so that files written by them and by hand
// read the same here. Every write keeps all other bytes of the file and
// replaces the file atomically.
//
// A file is Windows-1252 text unless it starts with a UTF-8 or UTF-16 (LE or
// BE) byte-order mark: then it is Unicode text and is written back in that
// encoding with its mark. A write of a text that 1252 cannot hold turns a
// 1252 file into UTF-8 with a mark, whole, in the same replacement. Section and key names are trimmed of blanks; a NUL
// byte ends the text of its line.
class IniFile
{
public:
    // programFolder: where links from path may lead a write (replaceFile).
    explicit IniFile(QString path, QString programFolder = {})
        : m_path(std::move(path)), m_programFolder(std::move(programFolder))
    {
    }

    const QString &path() const { return m_path; }

    // The value as a read through a buffer of bufferChars characters gives it:
    // at most bufferChars - 1 characters. Missing file, section or key: "".
    QString read(const QString &section, const QString &key, int bufferChars = 255) const;

    // Writes one value; returns false (with a reason in *error) when the
    // file could not be replaced or the names could not be read back (see
    // nameProblem). Line breaks in the value become blanks.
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

    // Why a value stored under these names could not be found again (a line
    // break or NUL in a name, an empty section, a key that starts with ";"
    // or "[" or holds "="), or an empty text when it can.
    static QString nameProblem(const QString &section, const QString &key);

    // The byte-level rules on 8-bit content, usable without a file.
    static QByteArray lookup(QByteArrayView content, QByteArrayView section, QByteArrayView key);
    // The bytes a value is stored as, so that it reads back exactly.
    static QByteArray storedForm(QByteArrayView value);

private:
    QString m_path;
    QString m_programFolder;
};

// The whole content of a profile file held in memory, in its own encoding:
// reads and writes follow IniFile's rules and give the same bytes, but each
// batch of them costs one pass over the content, whatever its size.
class IniText
{
public:
    explicit IniText(const QByteArray &fileBytes = {});

    enum class Encoding { Windows1252, Utf8, Utf16LE, Utf16BE };
    Encoding encoding() const { return m_encoding; }

    struct Key
    {
        QString section, key;
    };
    QString value(const QString &section, const QString &key, int bufferChars) const;
    // The values of many keys in one pass, in the order asked.
    QStringList values(const QList<Key> &keys, int bufferChars) const;

    // Finds every key of the given sections in one pass and keeps where its
    // value lies: from then on a read of them costs a lookup, not a pass
    // over the content, however large; a read of any other section costs a
    // pass. Only these sections are kept, so a file of countless sections
    // costs no more memory than its bytes. A write drops it.
    void buildIndex(const QStringList &sections);

    // Applies writes as IniFile::writeAll does; on a refused name changes
    // nothing and returns false with the reason.
    bool apply(const QList<IniFile::Write> &writes, QString *error = nullptr);

    // The file's bytes, with the mark it was read with. False (with a reason)
    // when changed Unicode content cannot be written back exactly: the file
    // held bytes that were no valid UTF-16.
    bool fileBytes(QByteArray *out, QString *error = nullptr) const;
    bool changed() const { return m_changed; }
    // The content in a form that reads back the same values: the file's
    // bytes where they can be written, else UTF-8 with a mark.
    QByteArray readableBytes() const;

private:
    QByteArray encode(const QString &text) const;
    QString decode(QByteArrayView bytes) const;

    // Where the values of the indexed sections lie: folded section name,
    // folded key, value's start and end in m_body (the first section of a
    // name, its first key). Every indexed section has an entry, found or not.
    using Index = QHash<QByteArray, QHash<QByteArray, std::pair<qsizetype, qsizetype>>>;
    std::shared_ptr<const Index> m_index;

    Encoding m_encoding = Encoding::Windows1252;
    QByteArray m_original; // the file as read
    QByteArray m_body;     // the text without its mark: 1252 bytes or UTF-8
    bool m_changed = false;
    bool m_exact = true; // the body encodes back to the file's bytes
};

// Of a file's bytes given piece by piece, what reads of some sections need:
// the mark, and the lines of the first section of each of those names from
// its header to the next header. An IniText of the result reads those
// sections as one of the whole file does, while memory stays in proportion
// to them, not to the file. Lines of other sections are never held, however
// long. A file with a UTF-16 mark is kept whole.
class IniSections
{
public:
    explicit IniSections(const QStringList &sections);

    // False once the rest of the file cannot matter: it need not be read.
    bool feed(QByteArrayView piece);
    // The kept content, once the file has been given to its end (or until
    // feed returned false).
    QByteArray finish();

private:
    void decideEncoding(bool final);
    // Takes the whole lines of m_pending; with final, its last line too.
    void takeLines(bool final);
    void take(QByteArrayView line, qsizetype textEnd);

    QStringList m_names;
    QSet<QByteArray> m_wanted, m_seen; // folded, in the file's encoding
    bool m_decided = false, m_whole = false, m_done = false;
    bool m_keeping = false; // within a section that is kept
    bool m_skipping = false; // within a line of another section that is no header
    QByteArray m_pending; // from the start of a line
    qsizetype m_searched = 0; // how much of the pending line holds no line end
    QByteArray m_out;
    QByteArray m_folded; // reused: a header costs no allocation
};

} // namespace orv
