#pragma once
#include <QSize>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>

namespace orv {

// The agreement as it goes into the report.
namespace agreement {
inline constexpr const char *Bypassed = "!!Bypassed!!";
inline constexpr const char *Agreed = "True";
inline constexpr const char *Refused = "False";
} // namespace agreement

// What the user entered; multi-line texts have CRLF line ends.
struct ReportFields
{
    QString name, company, title, address, phone, fax, email;
    QString publish;   // "Yes" or "No"
    QString agreement; // one of agreement::*
    QString feedback, bugs;
};

// The platform row: name (may be empty), versions and build number.
struct PlatformVersion
{
    QString name;
    int major = 0;
    int minor = 0;
    int build = 0;
};

// The description of the computer. A query that failed leaves its value out.
struct SystemReport
{
    QString hostName;
    std::optional<PlatformVersion> platform;
    std::optional<long> pageSize;
    std::optional<std::uintptr_t> lowestAddress, highestAddress;
    std::optional<long> processors;
    int processorType = 0;
    std::optional<QSize> resolution;
    std::optional<float> colourCount;
    bool smallFonts = true;
};

// "Intel&nbsp;386" and the other four known types; any other type has no name.
QString processorName(int type);

// The report: every row with its label, then spaces, CRLFs and "#" replaced
// in that order.
QString buildReportText(const ReportFields &fields, const SystemReport &system);

// The request address: the base address, then the report as the query with
// every character outside the unreserved set percent-encoded (UTF-8), so no
// typed "&", "#", "+", "%" or line break can cut or reshape the request.
QUrl requestUrl(const QString &base, const QString &report);

// Whether a loaded document's address begins with the base address.
bool isFromEndpoint(const QUrl &loaded, const QString &base);

} // namespace orv
