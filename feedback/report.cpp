/*
 * Turns the form fields and system details into one HTML-like report string and wraps it as the
 * query of a request to the endpoint. buildReportText writes one labelled row per value, leaving a
 * value empty when the optional behind it is absent. It then rewrites spaces, CRLF line ends and
 * '#' across the whole text. requestUrl and isFromEndpoint both pass the base through normalBase,
 * so a loaded address can be matched by prefix against the one requested.
 */
#include "report.h"

#include "numbers.h"

namespace orv {
namespace {

template <typename T>
QString decimal(const std::optional<T> &v)
{
    // An absent value gives an empty string, not zero.
    return v ? QString::number(*v) : QString();
}

QString hex(const std::optional<std::uintptr_t> &v)
{
    // Writes upper-case hex with no prefix, so 65536 gives "10000"; the row text supplies the
    // "&H".
    return v ? QString::number(quint64(*v), 16).toUpper() : QString();
}

QString platformRow(const std::optional<PlatformVersion> &p)
{
    if (!p)
        return QString();
    // The name and major version are joined with no space, and only the low 16 bits of the build
    // are kept, so build 0x12345 shows as 9029.
    return p->name + QString::number(p->major) + '.' + QString::number(p->minor)
         + QStringLiteral("&nbsp;Build&nbsp;") + QString::number(p->build & 0xFFFF);
}

// The base address as QUrl writes it back, so requests and replies compare alike.
QString normalBase(const QString &base)
{
    return QString::fromLatin1(QUrl(base).toEncoded());
}

} // namespace

QString processorName(int type)
{
    // Any other type code gives an empty row value.
    switch (type) {
    case 386: return QStringLiteral("Intel&nbsp;386");
    case 486: return QStringLiteral("Intel&nbsp;486");
    case 586: return QStringLiteral("Intel&nbsp;Pentium");
    case 4000: return QStringLiteral("MIPS&nbsp;R4000");
    case 21064: return QStringLiteral("Alpha&nbsp;21064");
    default: return QString();
    }
}

QString buildReportText(const ReportFields &f, const SystemReport &s)
{
    QString r = QStringLiteral("<HTML><BODY>");
    r += QStringLiteral("Name:&nbsp;") + f.name;
    r += QStringLiteral("<br>Company:&nbsp;") + f.company;
    r += QStringLiteral("<BR>Title:&nbsp;") + f.title;
    r += QStringLiteral("<BR>Address:&nbsp;") + f.address;
    r += QStringLiteral("<BR>Phone:&nbsp;") + f.phone;
    r += QStringLiteral("<BR>Fax:&nbsp;") + f.fax;
    r += QStringLiteral("<BR>E-Mail:&nbsp;") + f.email;
    r += QStringLiteral("<BR>Publish:&nbsp;") + f.publish;
    r += QStringLiteral("<BR>Agree&nbsp;To&nbsp;Publish:&nbsp;") + f.agreement;
    r += QStringLiteral("<BR><BR>Feedback:&nbsp;") + f.feedback;
    r += QStringLiteral("<BR><BR>Bug&nbsp;Report:&nbsp;") + f.bugs;
    r += QStringLiteral("<br><br>System&nbsp;Information:");
    r += QStringLiteral("<br>IP&nbsp;Host&nbsp;Name:&nbsp;") + s.hostName;
    r += QStringLiteral("<br>Platform:&nbsp;") + platformRow(s.platform);
    r += QStringLiteral("<br>Page&nbsp;size:&nbsp;") + (s.pageSize ? decimal(s.pageSize) + QStringLiteral("&nbsp;bytes") : QString());
    r += QStringLiteral("<br>Lowest&nbsp;memory&nbsp;address:&nbsp;&H") + hex(s.lowestAddress);
    r += QStringLiteral("<br>Highest&nbsp;memory&nbsp;address:&nbsp;&H") + hex(s.highestAddress);
    r += QStringLiteral("<br>Number&nbsp;of&nbsp;processors&nbsp;found:&nbsp;") + decimal(s.processors);
    r += QStringLiteral("<br>Processor&nbsp;Type:&nbsp;") + processorName(s.processorType);
    r += QStringLiteral("<br>Resolution:&nbsp;");
    if (s.resolution)
        r += QString::number(s.resolution->width()) + QStringLiteral("&nbsp;x&nbsp;")
           + QString::number(s.resolution->height());
    r += QStringLiteral("<br>Colors:&nbsp;") + (s.colourCount ? singleToText(*s.colourCount) : QString());
    r += s.smallFonts ? QStringLiteral("<br>Font&nbsp;size:&nbsp;Small") : QStringLiteral("<br>Font&nbsp;size:&nbsp;Large");

    // These replacements run over the finished text, labels included. The inserted entities
    // contain no spaces, so they are not rewritten again. A lone '\n' stays as it is, since only
    // CRLF becomes <br>.
    r.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    r.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    r.replace(QLatin1Char('#'), QStringLiteral("&nbsp;FORMATED&nbsp;"));
    return r;
}

QUrl requestUrl(const QString &base, const QString &report)
{
    // Every report character outside the unreserved set is percent-encoded. For example, the '&'
    // and ';' of an entity become %26 and %3B, so they cannot split the query.
    return QUrl::fromEncoded(normalBase(base).toLatin1() + QUrl::toPercentEncoding(report), QUrl::StrictMode);
}

bool isFromEndpoint(const QUrl &loaded, const QString &base)
{
    const QString b = normalBase(base);
    // An empty normalised base never matches, so no load then counts as the endpoint's reply.
    return !b.isEmpty() && QString::fromLatin1(loaded.toEncoded()).startsWith(b);
}

} // namespace orv
