/*
 * Reads and writes keys of INI-style profile text at byte level. Small helpers split content into
 * lines (CRLF, LF or lone CR, with a NUL cutting a line's text), recognise headers and entries and
 * fold ASCII case, and Scan finds every asked key in one pass. IniText detects the byte-order
 * mark, keeps the body as 1252 or UTF-8 bytes, and answers reads through an optional index or a
 * Scan. It turns writes into sorted edits spliced into a new body. IniFile reads the file and
 * hands it to IniText, and IniSections filters a streamed file down to the lines of wanted
 * sections.
 */
#include "inifile.h"

#include "cp1252.h"
#include "filereplace.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace orv {
namespace {

// Only space, tab and form feed count as blanks; CR and LF are treated as line ends instead.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\f'; }
bool isBreak(char c) { return c == '\n' || c == '\r'; }

QByteArrayView trimmed(QByteArrayView v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

QString trimmedName(const QString &name)
{
    qsizetype b = 0, e = name.size();
    while (b < e && isBlank(name[b]))
        ++b;
    while (e > b && isBlank(name[e - 1]))
        --e;
    return name.sliced(b, e - b);
}

// ASCII only: bytes from 0x80 up, such as 1252 or UTF-8 letters, keep their case and so match
// case-sensitively.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// Names match without regard to case: compared in their folded form.
void fold(QByteArrayView v, QByteArray *out)
{
    // Resizing a reused buffer avoids an allocation per line once it is large enough.
    out->resize(v.size());
    char *d = out->data();
    for (qsizetype i = 0; i < v.size(); ++i)
        d[i] = lower(v[i]);
}

QByteArray folded(QByteArrayView v)
{
    QByteArray out;
    fold(v, &out);
    return out;
}

bool isQuote(char c) { return c == '"' || c == '\''; }

QByteArrayView unquoted(QByteArrayView v)
{
    // Only a matching pair is removed: 'a' gives a, while "a' or a lone quote stays as it is.
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        return v.sliced(1, v.size() - 2);
    return v;
}

// One physical line: [start, end) is all of it and [start, text) what a read
// sees (a NUL ends it); next is where the following line starts. CRLF, LF
// and a lone CR all end a line.
struct Line
{
    qsizetype start = 0, text = 0, end = 0, next = 0;
};

// The first CR, LF or NUL at or after pos, or n: eight bytes at a time,
// as files of countless short lines cost a call per line otherwise.
qsizetype nextSpecial(const char *d, qsizetype pos, qsizetype n)
{
    constexpr quint64 ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const auto hasZero = [](quint64 x) { return (x - ones) & ~x & highs; };
    // Words are read with memcpy, which needs no alignment; the loop stops at the first word that
    // may hold a NUL, LF or CR, and the byte loop below finds its exact place.
    for (; pos + 8 <= n; pos += 8) {
        quint64 w;
        std::memcpy(&w, d + pos, 8);
        if (hasZero(w) | hasZero(w ^ (ones * '\n')) | hasZero(w ^ (ones * '\r')))
            break;
    }
    while (pos < n && d[pos] != '\n' && d[pos] != '\r' && d[pos] != 0)
        ++pos;
    return pos;
}

Line lineAt(QByteArrayView c, qsizetype pos)
{
    const char *d = c.data();
    const qsizetype n = c.size();
    Line l{pos, pos, pos, pos};
    // The text stops at the first NUL, but the line runs on to the real CR or LF, so NULs are
    // stepped over until one is found.
    qsizetype i = nextSpecial(d, pos, n);
    l.text = i;
    while (i < n && d[i] == 0)
        i = nextSpecial(d, i + 1, n);
    l.end = i;
    l.next = i;
    if (i < n)
        l.next = (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ? i + 2 : i + 1;
    return l;
}

// The section name of a header line, or nothing for any other line.
bool headerName(QByteArrayView text, QByteArrayView *name)
{
    const QByteArrayView t = trimmed(text);
    if (t.isEmpty() || t.front() != '[')
        return false;
    // The last ']' closes the name, so [a]b] gives a]b; close < 1 means no ']' after the '['. "[]"
    // gives an empty name.
    const qsizetype close = t.lastIndexOf(']');
    if (close < 1)
        return false;
    *name = trimmed(t.sliced(1, close - 1));
    return true;
}

// Key and raw value of an entry line; false for comments and lines without '='.
bool entry(QByteArrayView text, QByteArrayView *key, qsizetype *valueStart)
{
    const QByteArrayView t = trimmed(text);
    if (t.isEmpty() || t.front() == ';')
        return false;
    // '=' is searched in the untrimmed text so valueStart stays an offset into the line as given;
    // the key is everything before the first '='.
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return false;
    *key = trimmed(text.first(eq));
    *valueStart = eq + 1;
    return true;
}

QByteArray lineBreakOf(QByteArrayView c)
{
    // The first line end in the content sets the style of added lines; content without any gets
    // CRLF.
    const qsizetype i = c.indexOf('\n');
    const qsizetype r = c.indexOf('\r');
    if (i < 0 && r < 0)
        return "\r\n";
    if (r >= 0 && (i < 0 || r < i))
        return (r + 1 < c.size() && c[r + 1] == '\n') ? "\r\n" : "\r";
    return "\n";
}

QByteArray singleLine(QByteArray v)
{
    // CRLF goes first so it becomes one blank rather than two; a NUL left in would cut the value
    // on reading.
    v.replace("\r\n", " ");
    v.replace('\r', ' ');
    v.replace('\n', ' ');
    v.replace('\0', ' ');
    return v;
}

// One pass over the content finds every asked key: the first of equal
// sections, the first of equal keys in it, and where a new key of each
// section would go.
class Scan
{
public:
    struct Hit
    {
        bool found = false;
        qsizetype valueFrom = 0, textEnd = 0, lineEnd = 0;
    };
    struct Section
    {
        bool found = false;
        qsizetype insertAt = 0; // after the section's last non-blank line
        QHash<QByteArray, int> keyIndex;
        QList<Hit> keys;
    };

    // Names are folded, so Foo and FOO give the same index, the section's place in m_sections.
    int section(QByteArrayView name)
    {
        const QByteArray f = folded(name);
        const auto it = m_index.constFind(f);
        if (it != m_index.cend())
            return *it;
        m_index.insert(f, int(m_sections.size()));
        m_sections.append(Section{});
        return int(m_sections.size() - 1);
    }
    // Only a new key raises m_missing, so a key asked twice is counted once and run can stop when
    // the count reaches zero.
    int key(int section, QByteArrayView name)
    {
        Section &s = m_sections[section];
        const QByteArray f = folded(name);
        const auto it = s.keyIndex.constFind(f);
        if (it != s.keyIndex.cend())
            return *it;
        s.keyIndex.insert(f, int(s.keys.size()));
        s.keys.append(Hit{});
        ++m_missing;
        return int(s.keys.size() - 1);
    }

    void run(QByteArrayView c)
    {
        QByteArray buffer;
        Section *current = nullptr;
        // Stopping once every key is found does not affect insertAt: it is used only for keys not
        // found, and while any is missing the pass reads to the end.
        for (qsizetype pos = 0; pos < c.size() && m_missing > 0;) {
            const Line l = lineAt(c, pos);
            pos = l.next;
            const QByteArrayView text = c.sliced(l.start, l.text - l.start);
            QByteArrayView name;
            if (headerName(text, &name)) {
                current = nullptr;
                fold(name, &buffer);
                const auto it = m_index.constFind(buffer);
                // A later header of a name already found leaves current null, so only the first
                // section of a name is read and extended.
                if (it != m_index.cend() && !m_sections[*it].found) {
                    current = &m_sections[*it];
                    current->found = true;
                    current->insertAt = l.next;
                }
                continue;
            }
            if (!current)
                continue;
            // insertAt follows the last non-blank line, so blank lines before the next header stay
            // after any added keys.
            if (!trimmed(text).isEmpty())
                current->insertAt = l.next;
            QByteArrayView k;
            qsizetype vs = 0;
            if (current->keys.isEmpty() || !entry(text, &k, &vs))
                continue;
            fold(k, &buffer);
            const auto it = current->keyIndex.constFind(buffer);
            if (it == current->keyIndex.cend() || current->keys[*it].found)
                continue;
            // valueFrom is absolute; textEnd stops at a NUL and lineEnd before the line break, so
            // a replacement through lineEnd also drops a NUL tail but keeps the break.
            current->keys[*it] = Hit{true, l.start + vs, l.text, l.end};
            --m_missing;
        }
    }

    const Section &at(int section) const { return m_sections[section]; }

    static QByteArray value(QByteArrayView c, const Hit &h)
    {
        if (!h.found)
            return {};
        // A value reads trimmed of blanks, then with one matching pair of quotes removed; a key
        // not found gives empty bytes.
        return unquoted(trimmed(c.sliced(h.valueFrom, h.textEnd - h.valueFrom))).toByteArray();
    }

private:
    QHash<QByteArray, int> m_index;
    QList<Section> m_sections;
    qsizetype m_missing = 0;
};

QString fromUtf16(QByteArrayView b, bool bigEndian)
{
    // An odd trailing byte is dropped here; IniText's m_exact shows such a loss.
    QString s(b.size() / 2, Qt::Uninitialized);
    QChar *d = s.data();
    const auto *u = reinterpret_cast<const unsigned char *>(b.data());
    for (qsizetype i = 0; i < s.size(); ++i)
        d[i] = bigEndian ? QChar(char16_t(u[2 * i] << 8 | u[2 * i + 1]))
                         : QChar(char16_t(u[2 * i + 1] << 8 | u[2 * i]));
    return s;
}

QByteArray toUtf16(const QString &s, bool bigEndian)
{
    // Two bytes for the mark plus two per UTF-16 code unit; QString already holds surrogate pairs
    // as two units.
    QByteArray b(s.size() * 2 + 2, Qt::Uninitialized);
    char *d = b.data();
    const auto put = [&](qsizetype at, char16_t u) {
        d[at] = char(bigEndian ? u >> 8 : u & 0xff);
        d[at + 1] = char(bigEndian ? u & 0xff : u >> 8);
    };
    put(0, 0xfeff);
    for (qsizetype i = 0; i < s.size(); ++i)
        put(2 + 2 * i, s[i].unicode());
    return b;
}

const char kUtf8Mark[] = "\xef\xbb\xbf";

// At most n characters, never half of a surrogate pair.
QString cut(QString s, qsizetype n)
{
    if (s.size() <= n)
        return s;
    // With n = 3 and a high surrogate at index 2, only two characters are kept, so the pair is not
    // split.
    if (n > 0 && s.at(n - 1).isHighSurrogate())
        --n;
    s.truncate(n);
    return s;
}

} // namespace

QString IniFile::nameProblem(const QString &rawSection, const QString &rawKey)
{
    // Names are judged after trimming, as they are stored: a section of only blanks counts as
    // empty.
    const QString section = trimmedName(rawSection), key = trimmedName(rawKey);
    const auto has = [&](QChar c) { return section.contains(c) || key.contains(c); };
    if (section.isEmpty())
        return QStringLiteral("The section name is empty.");
    if (has(u'\r') || has(u'\n'))
        return QStringLiteral("A section or key name holds a line break.");
    if (has(QChar(0)))
        return QStringLiteral("A section or key name holds a NUL character.");
    if (key.startsWith(u';'))
        return QStringLiteral("A key name that starts with \";\" reads as a comment.");
    if (key.startsWith(u'['))
        return QStringLiteral("A key name that starts with \"[\" can read as a section.");
    if (key.contains(u'='))
        return QStringLiteral("A key name that holds \"=\" cannot be found again.");
    return {};
}

QByteArray IniFile::lookup(QByteArrayView content, QByteArrayView section, QByteArrayView key)
{
    Scan scan;
    // No encoding step here: names and content must already be in the same encoding.
    const int s = scan.section(trimmed(section));
    const int k = scan.key(s, trimmed(key));
    scan.run(content);
    return Scan::value(content, scan.at(s).keys[k]);
}

QByteArray IniFile::storedForm(QByteArrayView value)
{
    QByteArray v = singleLine(value.toByteArray());
    // Quotes are added when reading would change the value: outer blanks would be trimmed, and a
    // value wrapped in matching quotes would lose them. "x" is stored as ""x"" and reads back as
    // "x"; an empty value stays empty.
    const bool loses = !v.isEmpty()
        && (isBlank(v.front()) || isBlank(v.back()) || unquoted(v).size() != v.size());
    return loses ? '"' + v + '"' : v;
}

QString IniFile::read(const QString &section, const QString &key, int bufferChars) const
{
    // Checked before the file is opened: a buffer of under one character reads as empty.
    if (bufferChars < 1)
        return {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniText(file.readAll()).value(section, key, bufferChars);
}

bool IniFile::write(const QString &section, const QString &key, const QString &value,
                    QString *error) const
{
    return writeAll({{section, key, value}}, error);
}

bool IniFile::writeAll(const QList<Write> &writes, QString *error) const
{
    // A link the write may not follow is not read either.
    if (!writeTarget(m_path, m_programFolder, error))
        return false;
    // old stays empty for a missing file, which then reads as an empty 1252 text.
    QByteArray old;
    QFile in(m_path);
    const bool existed = in.exists();
    if (existed) {
        if (!in.open(QIODevice::ReadOnly)) {
            if (error)
                *error = in.errorString();
            return false;
        }
        old = in.readAll();
        in.close();
    }
    IniText text(old);
    if (!text.apply(writes, error))
        return false;
    // An existing file whose bytes would not change is left untouched; a missing file is still
    // created.
    if (existed && !text.changed())
        return true;
    QByteArray next;
    if (!text.fileBytes(&next, error))
        return false;
    return replaceFile(m_path, next, error, m_programFolder);
}

IniText::IniText(const QByteArray &fileBytes) : m_original(fileBytes)
{
    // The mark decides the encoding. UTF-8 drops its three mark bytes from the body, and UTF-16 is
    // converted to a UTF-8 body. Anything else is taken as 1252 bytes as they are.
    if (fileBytes.startsWith(kUtf8Mark)) {
        m_encoding = Encoding::Utf8;
        m_body = fileBytes.sliced(3);
    } else if (fileBytes.startsWith("\xff\xfe") || fileBytes.startsWith("\xfe\xff")) {
        const bool be = fileBytes[0] == '\xfe';
        m_encoding = be ? Encoding::Utf16BE : Encoding::Utf16LE;
        m_body = fromUtf16(QByteArrayView(fileBytes).sliced(2), be).toUtf8();
        // Re-encoding the body and comparing it with the file shows any byte that did not survive
        // the conversion before a write needs it.
        m_exact = toUtf16(QString::fromUtf8(m_body), be) == fileBytes;
    } else {
        m_body = fileBytes;
    }
}

QByteArray IniText::encode(const QString &text) const
{
    // Names and values are converted to the body's encoding so that comparisons and edits work on
    // the same bytes.
    return m_encoding == Encoding::Windows1252 ? toCp1252(text) : text.toUtf8();
}

QString IniText::decode(QByteArrayView bytes) const
{
    return m_encoding == Encoding::Windows1252 ? fromCp1252(bytes) : QString::fromUtf8(bytes);
}

QString IniText::value(const QString &section, const QString &key, int bufferChars) const
{
    return values({{section, key}}, bufferChars).value(0);
}

void IniText::buildIndex(const QStringList &sections)
{
    auto index = std::make_shared<Index>();
    // Every requested section gets an entry even when the file lacks it, so values never scans for
    // it; duplicate names collapse into one.
    for (const QString &name : sections)
        index->insert(folded(encode(trimmedName(name))), {});
    QSet<QByteArray> seen;
    QHash<QByteArray, std::pair<qsizetype, qsizetype>> *current = nullptr;
    QByteArray buffer;
    const QByteArrayView c(m_body);
    for (qsizetype pos = 0; pos < c.size();) {
        const Line l = lineAt(c, pos);
        pos = l.next;
        const QByteArrayView text = c.sliced(l.start, l.text - l.start);
        QByteArrayView name;
        if (headerName(text, &name)) {
            // Once each of them has ended, nothing later is ever read.
            if (seen.size() == index->size())
                break;
            // Only the first section of a name is ever read.
            current = nullptr;
            fold(name, &buffer);
            const auto it = index->find(buffer);
            if (it != index->end() && !seen.contains(buffer)) {
                seen.insert(buffer);
                current = &*it;
            }
            continue;
        }
        QByteArrayView k;
        qsizetype vs = 0;
        if (!current || !entry(text, &k, &vs))
            continue;
        fold(k, &buffer);
        // Only the first key of a name is kept, as the range of its trimmed and unquoted value in
        // m_body.
        if (!current->contains(buffer)) {
            const QByteArrayView v = unquoted(trimmed(c.sliced(l.start + vs, l.text - l.start - vs)));
            const qsizetype from = v.data() - c.data();
            current->insert(buffer, {from, from + v.size()});
        }
    }
    // The index holds offsets valid only for the current m_body, which is why apply drops it.
    m_index = std::move(index);
}

QStringList IniText::values(const QList<Key> &keys, int bufferChars) const
{
    QStringList out;
    out.reserve(keys.size());
    // Keys of sections the index holds are looked up; the others are found
    // in one pass.
    Scan scan;
    QList<std::pair<qsizetype, std::pair<int, int>>> scanned;
    for (const Key &k : keys) {
        const QByteArray section = encode(trimmedName(k.section));
        const QByteArray key = encode(trimmedName(k.key));
        const auto s = m_index ? m_index->constFind(folded(section)) : Index::const_iterator();
        // Without an index, or for a section it does not hold, the key is registered with the one
        // Scan.
        if (!m_index || s == m_index->cend()) {
            const int at = scan.section(section);
            // The output slot and the scan's section and key are kept, so the slot is filled after
            // the single run.
            scanned.append({out.size(), {at, scan.key(at, key)}});
            out.append(QString());
            continue;
        }
        QString v;
        const auto at = s->constFind(folded(key));
        if (at != s->cend())
            v = decode(QByteArrayView(m_body).sliced(at->first, at->second - at->first));
        // bufferChars below 1 gives empty strings, as a zero-size buffer would; otherwise at most
        // bufferChars - 1 characters are kept.
        out.append(bufferChars < 1 ? QString() : cut(v, bufferChars - 1));
    }
    if (scanned.isEmpty())
        return out;
    scan.run(m_body);
    for (const auto &[i, sk] : scanned)
        out[i] = bufferChars < 1 ? QString() : cut(decode(Scan::value(m_body, scan.at(sk.first).keys[sk.second])), bufferChars - 1);
    return out;
}

bool IniText::apply(const QList<IniFile::Write> &writes, QString *error)
{
    for (const IniFile::Write &w : writes) {
        // Every name is checked before any change, so a refused batch leaves text, index and
        // encoding untouched.
        const QString problem = IniFile::nameProblem(w.section, w.key);
        if (!problem.isEmpty()) {
            if (error)
                *error = problem;
            return false;
        }
    }
    // An empty batch changes nothing and keeps the index.
    if (writes.isEmpty())
        return true;
    // Offsets in the index would not fit the edited body.
    m_index.reset();
    // A text that 1252 cannot hold turns the whole file into UTF-8 with a
    // mark, which every reader takes, rather than into "?".
    if (m_encoding == Encoding::Windows1252
        && !std::all_of(writes.cbegin(), writes.cend(), [](const IniFile::Write &w) {
               return fitsCp1252(w.section) && fitsCp1252(w.key) && fitsCp1252(w.value);
           })) {
        // Converted before the scan so names, values and body share UTF-8 bytes; m_changed forces
        // a write even if no value then differs.
        m_body = fromCp1252(m_body).toUtf8();
        m_encoding = Encoding::Utf8;
        m_changed = true;
    }

    Scan scan;
    QList<std::pair<int, int>> targets;
    targets.reserve(writes.size());
    for (const IniFile::Write &w : writes) {
        const int s = scan.section(encode(trimmedName(w.section)));
        targets.append({s, scan.key(s, encode(trimmedName(w.key)))});
    }
    scan.run(m_body);

    // What the writes, one after the other, would do: replace found values
    // (the last write wins), add missing keys after their section's last
    // line, add missing sections at the end, each in the order first written.
    struct Added
    {
        QByteArray name;
        QList<std::pair<QByteArray, QByteArray>> lines; // key, stored value
        QHash<int, qsizetype> lineOfKey;
    };
    QHash<int, Added> added;
    QList<int> newSections;
    QHash<std::pair<int, int>, QByteArray> replaced;
    for (qsizetype i = 0; i < writes.size(); ++i) {
        const auto [s, k] = targets[i];
        const QByteArray stored = IniFile::storedForm(encode(writes[i].value));
        // A found key is replaced in place; a later write of the same key overwrites its map
        // entry, so the last wins.
        if (scan.at(s).keys[k].found) {
            replaced.insert({s, k}, stored);
            continue;
        }
        // Missing keys gather per section, named as the section's first write trims and encodes
        // it; a section absent from the file is queued for the end.
        const bool isNew = !added.contains(s);
        Added &a = added[s];
        if (isNew) {
            a.name = encode(trimmedName(writes[i].section));
            if (!scan.at(s).found)
                newSections.append(s);
        }
        const auto line = a.lineOfKey.constFind(k);
        // A key written again keeps its first line position but takes the newer value.
        if (line != a.lineOfKey.cend()) {
            a.lines[*line].second = stored;
        } else {
            a.lineOfKey.insert(k, a.lines.size());
            a.lines.append({encode(trimmedName(writes[i].key)), stored});
        }
    }

    const QByteArray eol = lineBreakOf(m_body);
    const auto linesOf = [&](const Added &a) {
        QByteArray out;
        for (const auto &[key, value] : a.lines)
            out += key + '=' + value + eol;
        return out;
    };
    struct Edit
    {
        qsizetype from, to;
        QByteArray bytes;
    };
    QList<Edit> edits;
    // A replacement runs from after '=' to the line's end before its break: blanks after '=' go
    // too, while the key and any spacing before '=' stay.
    for (auto it = replaced.cbegin(); it != replaced.cend(); ++it) {
        const Scan::Hit &h = scan.at(it.key().first).keys[it.key().second];
        edits.append({h.valueFrom, h.lineEnd, it.value()});
    }
    for (auto it = added.cbegin(); it != added.cend(); ++it) {
        const Scan::Section &s = scan.at(it.key());
        if (!s.found)
            continue;
        QByteArray bytes = linesOf(it.value());
        // The section's last line may be the file's last, without a line end.
        if (s.insertAt > 0 && !isBreak(m_body[s.insertAt - 1]))
            bytes.prepend(eol);
        // An insertion is an edit whose from equals its to.
        edits.append({s.insertAt, s.insertAt, bytes});
    }
    // The splice below needs edits in file order; insertions lie at line starts and replacements
    // after an '=' inside a line, so their ranges do not overlap.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.from < b.from; });

    QByteArray out;
    out.reserve(m_body.size() + 256);
    qsizetype at = 0;
    // Body "[a]\nk=1\n" with k set to 2: the edit covers 6 to 7, out gets "[a]\nk=", then "2",
    // then "\n" from 7 on.
    for (const Edit &e : edits) {
        out.append(QByteArrayView(m_body).sliced(at, e.from - at));
        out += e.bytes;
        at = e.to;
    }
    out.append(QByteArrayView(m_body).sliced(at));
    // New sections must start on a line of their own, so a last line without a break gets one
    // first.
    if (!newSections.isEmpty() && !out.isEmpty() && !isBreak(out.back()))
        out += eol;
    for (int s : newSections) {
        const Added &a = added[s];
        out += '[' + a.name + ']' + eol + linesOf(a);
    }
    // m_changed is set only when bytes differ, which lets writeAll skip rewriting an unchanged
    // file.
    if (out != m_body) {
        m_body = out;
        m_changed = true;
    }
    return true;
}

QByteArray IniText::readableBytes() const
{
    QByteArray out;
    if (fileBytes(&out))
        return out;
    // Reached only when changed UTF-16 content cannot be re-encoded exactly; the body is already
    // UTF-8.
    return kUtf8Mark + m_body;
}

bool IniText::fileBytes(QByteArray *out, QString *error) const
{
    switch (m_encoding) {
    case Encoding::Windows1252:
        *out = m_body;
        return true;
    case Encoding::Utf8:
        *out = kUtf8Mark + m_body;
        return true;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        // Unchanged UTF-16 gives the original bytes, so even odd-length or invalid content is
        // written back as it was.
        if (!m_changed) {
            *out = m_original;
            return true;
        }
        // Bytes that were no valid UTF-16 did not survive the reading.
        if (!m_exact) {
            if (error)
                *error = QStringLiteral("The file is no valid UTF-16 text.");
            return false;
        }
        *out = toUtf16(QString::fromUtf8(m_body), m_encoding == Encoding::Utf16BE);
        return true;
    }
    return false;
}

IniSections::IniSections(const QStringList &sections) : m_names(sections) {}

void IniSections::decideEncoding(bool final)
{
    // Up to three bytes are needed to tell a mark; with final, a shorter file is decided as it is.
    if (m_decided || (!final && m_pending.size() < 3))
        return;
    m_decided = true;
    bool utf8 = false;
    if (m_pending.startsWith(kUtf8Mark)) {
        utf8 = true;
        // The UTF-8 mark is copied to the output so the kept content is read as UTF-8 later.
        m_out = m_pending.first(3);
        m_pending.remove(0, 3);
    } else if (m_pending.startsWith("\xff\xfe") || m_pending.startsWith("\xfe\xff")) {
        // Line ends are searched as single bytes, which UTF-16 text does not hold, so such a file
        // is passed through whole.
        m_whole = true;
        return;
    }
    for (const QString &name : std::as_const(m_names))
        m_wanted.insert(folded(utf8 ? trimmedName(name).toUtf8() : toCp1252(trimmedName(name))));
}

void IniSections::take(QByteArrayView line, qsizetype textEnd)
{
    QByteArrayView name;
    // Only the text before a NUL is checked for a header, as IniText does.
    if (headerName(line.first(textEnd), &name)) {
        // Each kept section has ended: nothing later is ever read.
        if (m_seen.size() == m_wanted.size()) {
            m_done = true;
            return;
        }
        fold(name, &m_folded);
        // A repeated section name is not kept again, matching reads that use only the first.
        m_keeping = m_wanted.contains(m_folded) && !m_seen.contains(m_folded);
        if (m_keeping)
            m_seen.insert(m_folded);
    }
    // The header line and each line after it up to the next header go out with their own line
    // ends; lines before any header are dropped, since m_keeping starts false.
    if (m_keeping)
        m_out += line;
}

void IniSections::takeLines(bool final)
{
    const char *d = m_pending.constData();
    const qsizetype n = m_pending.size();
    qsizetype start = 0;
    while (start < n && !m_done) {
        // The pending line's end; a CR last in the piece may have its LF
        // in the next one.
        qsizetype i = nextSpecial(d, start + m_searched, n);
        while (i < n && d[i] == 0)
            i = nextSpecial(d, i + 1, n);
        // A CR last in a non-final piece is held, since its LF may open the next piece and CR LF
        // must count as one end.
        if (i == n || (d[i] == '\r' && i + 1 == n && !final)) {
            if (final) {
                if (!m_skipping)
                    take(QByteArrayView(d + start, n - start), lineAt(QByteArrayView(d, n), start).text - start);
                start = n;
                break;
            }
            m_searched = i - start;
            // Outside the kept sections a line whose text does not start a
            // header is passed over, not held.
            if (!m_keeping && !m_skipping) {
                // Once a non-blank other than '[' appears, the line cannot be a header and is
                // dropped; a line of only blanks so far stays pending.
                const QByteArrayView part(d + start, i - start);
                const qsizetype at = std::find_if(part.begin(), part.end(), [](char c) { return !isBlank(c); }) - part.begin();
                m_skipping = at < part.size() && part[at] != '[';
            }
            if (m_skipping) {
                // Dropping only up to i keeps a trailing CR pending, so its pairing with an LF is
                // still seen.
                start = i;
                m_searched = 0;
            }
            break;
        }
        const qsizetype next = (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ? i + 2 : i + 1;
        if (m_skipping) {
            m_skipping = false; // the line's end: the next may be a header
        } else {
            const void *nul = std::memchr(d + start, 0, size_t(i - start));
            // textEnd is the first NUL in the line's text, else the text's full length.
            take(QByteArrayView(d + start, next - start), nul ? static_cast<const char *>(nul) - (d + start) : i - start);
        }
        start = next;
        m_searched = 0;
    }
    // Only bytes from the current line's start stay pending.
    m_pending.remove(0, start);
}

bool IniSections::feed(QByteArrayView piece)
{
    if (m_done)
        return false;
    // In whole mode every byte is passed on untouched.
    if (m_whole) {
        m_out += piece;
        return true;
    }
    m_pending += piece;
    decideEncoding(false);
    if (!m_decided)
        return true;
    if (m_whole) {
        // Bytes held while the encoding was undecided move to the output at once.
        m_out = std::exchange(m_pending, {});
        return true;
    }
    takeLines(false);
    return !m_done;
}

QByteArray IniSections::finish()
{
    if (!m_whole && !m_done) {
        // A file shorter than three bytes is decided here, and its last line, which has no break,
        // is taken with final.
        decideEncoding(true);
        if (m_whole)
            m_out = std::exchange(m_pending, {});
        else
            takeLines(true);
    }
    m_pending.clear();
    // The output is handed out and left empty.
    return std::exchange(m_out, {});
}

} // namespace orv
