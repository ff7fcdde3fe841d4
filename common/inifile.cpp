#include "inifile.h"

#include "cp1252.h"
#include "filereplace.h"

#include <QFile>

namespace orv {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f'; }

QByteArrayView trimmed(QByteArrayView v)
{
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

bool isQuote(char c) { return c == '"' || c == '\''; }

QByteArrayView unquoted(QByteArrayView v)
{
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front())
        return v.sliced(1, v.size() - 2);
    return v;
}

// One physical line: [start, end) is its text, next is where the following
// line starts. CRLF, LF and a lone CR all end a line.
struct Line
{
    qsizetype start = 0, end = 0, next = 0;
};

Line lineAt(QByteArrayView c, qsizetype pos)
{
    Line l{pos, pos, pos};
    while (l.end < c.size() && c[l.end] != '\n' && c[l.end] != '\r')
        ++l.end;
    l.next = l.end;
    if (l.next < c.size()) {
        if (c[l.next] == '\r' && l.next + 1 < c.size() && c[l.next + 1] == '\n')
            l.next += 2;
        else
            l.next += 1;
    }
    return l;
}

// The section name of a header line, or nothing for any other line.
bool headerName(QByteArrayView text, QByteArrayView *name)
{
    const QByteArrayView t = trimmed(text);
    if (t.isEmpty() || t.front() != '[')
        return false;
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
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return false;
    *key = trimmed(text.first(eq));
    *valueStart = eq + 1;
    return true;
}

struct Found
{
    bool section = false;
    qsizetype insertAt = 0; // after the section's last non-blank line
    bool key = false;
    Line keyLine;
    qsizetype valueStart = 0; // offset of the value inside the key line
};

Found find(QByteArrayView c, QByteArrayView section, QByteArrayView key)
{
    Found f;
    bool inSection = false;
    for (qsizetype pos = 0; pos < c.size();) {
        const Line l = lineAt(c, pos);
        pos = l.next;
        const QByteArrayView text = c.sliced(l.start, l.end - l.start);
        QByteArrayView name;
        if (headerName(text, &name)) {
            if (inSection)
                break; // only the first of equal sections is searched
            if (sameName(name, section)) {
                inSection = f.section = true;
                f.insertAt = l.next;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!trimmed(text).isEmpty())
            f.insertAt = l.next;
        QByteArrayView k;
        qsizetype vs = 0;
        if (entry(text, &k, &vs) && sameName(k, key)) {
            f.key = true;
            f.keyLine = l;
            f.valueStart = vs;
            return f;
        }
    }
    return f;
}

QByteArray lineBreakOf(QByteArrayView c)
{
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
    v.replace("\r\n", " ");
    v.replace('\r', ' ');
    v.replace('\n', ' ');
    return v;
}

} // namespace

QByteArray IniFile::lookup(QByteArrayView content, QByteArrayView section, QByteArrayView key)
{
    const Found f = find(content, section, key);
    if (!f.key)
        return {};
    const QByteArrayView raw = content.sliced(f.keyLine.start + f.valueStart,
                                              f.keyLine.end - f.keyLine.start - f.valueStart);
    return unquoted(trimmed(raw)).toByteArray();
}

QByteArray IniFile::storedForm(QByteArrayView value)
{
    QByteArray v = singleLine(value.toByteArray());
    const bool loses = !v.isEmpty()
        && (isBlank(v.front()) || isBlank(v.back()) || unquoted(v).size() != v.size());
    return loses ? '"' + v + '"' : v;
}

QByteArray IniFile::withValue(const QByteArray &content, QByteArrayView section,
                              QByteArrayView key, QByteArrayView value)
{
    const QByteArray stored = storedForm(value);
    const QByteArray eol = lineBreakOf(content);
    const Found f = find(content, section, key);
    QByteArray out = content;
    if (f.key) {
        const qsizetype from = f.keyLine.start + f.valueStart;
        out.replace(from, f.keyLine.end - from, stored);
    } else if (f.section) {
        QByteArray line = singleLine(key.toByteArray()) + '=' + stored + eol;
        qsizetype at = f.insertAt;
        // The section's last line may be the file's last, without a line end.
        if (at > 0 && out[at - 1] != '\n' && out[at - 1] != '\r')
            line.prepend(eol);
        out.insert(at, line);
    } else {
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out += eol;
        out += '[' + singleLine(section.toByteArray()) + ']' + eol
             + singleLine(key.toByteArray()) + '=' + stored + eol;
    }
    return out;
}

QString IniFile::read(const QString &section, const QString &key, int bufferChars) const
{
    if (bufferChars < 1)
        return {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return valueOf(file.readAll(), section, key, bufferChars);
}

QString IniFile::valueOf(QByteArrayView content, const QString &section, const QString &key,
                         int bufferChars)
{
    if (bufferChars < 1)
        return {};
    const QByteArray value = lookup(content, toCp1252(section), toCp1252(key));
    return fromCp1252(QByteArrayView(value).first(qMin<qsizetype>(value.size(), bufferChars - 1)));
}

bool IniFile::write(const QString &section, const QString &key, const QString &value,
                    QString *error) const
{
    return writeAll({{section, key, value}}, error);
}

bool IniFile::writeAll(const QList<Write> &writes, QString *error) const
{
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
    QByteArray next = old;
    for (const Write &w : writes)
        next = withValue(next, toCp1252(w.section), toCp1252(w.key), toCp1252(w.value));
    if (existed && next == old)
        return true;
    return replaceFile(m_path, next, error);
}

} // namespace orv
