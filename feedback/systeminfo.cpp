/*
 * Describes the computer for the report: probeSystem fills a SystemReport from uname, sysconf,
 * /proc and the given screen, leaving out each value whose query failed, while localHostName reads
 * the host name on its own. Small parsers built on std::from_chars turn /proc text and the uname
 * release into numbers, giving nothing rather than zero when no digits lead.
 */
#include "systeminfo.h"

#include "fonts.h"
#include "x11displaymodes.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <string>
#include <sys/utsname.h>
#include <unistd.h>

namespace orv {
namespace {

// The number at the start of text; nothing when there is none.
template <typename T>
std::optional<T> leadingValue(std::string_view text, int base = 10)
{
    T v{};
    // from_chars stops at the first non-digit, so "65536\n" gives 65536; text without leading
    // digits, or a number too large for T, gives nothing.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc() || end == text.data())
        return std::nullopt;
    return v;
}

// A release's next dotted number: digits, then an optional '.'.
std::optional<int> nextVersionPart(std::string_view &rest)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    if (ec != std::errc() || end == rest.data())
        return std::nullopt;
    // Only a dot lets parsing go on; any other character empties rest, so "6.1.0-18-amd64" yields
    // 6, 1 and 0, then nothing.
    rest.remove_prefix(size_t(end - rest.data()));
    if (!rest.empty() && rest.front() == '.')
        rest.remove_prefix(1);
    else
        rest = {};
    return v;
}

std::optional<std::uintptr_t> lowestAddress(long pageSize)
{
    // Below vm.mmap_min_addr nothing can be mapped; the first page never is.
    std::ifstream in("/proc/sys/vm/mmap_min_addr");
    std::string line;
    // The page size is the floor, so the result holds even when mmap_min_addr reads 0 or cannot be
    // read.
    std::uintptr_t low = pageSize > 0 ? std::uintptr_t(pageSize) : 0;
    if (in && std::getline(in, line))
        if (const auto v = leadingValue<std::uintptr_t>(line))
            low = std::max(low, *v);
    if (low == 0)
        return std::nullopt;
    if (pageSize > 0)
        low = (low + std::uintptr_t(pageSize) - 1) / std::uintptr_t(pageSize) * std::uintptr_t(pageSize);
    return low;
}

std::optional<std::uintptr_t> highestAddress(long pageSize)
{
#if defined(__x86_64__)
    // The user half of the 47-bit address space, less its guard page.
    if (pageSize > 0)
        return (std::uintptr_t(1) << 47) - std::uintptr_t(pageSize) - 1;
#endif
    // Elsewhere: the top of the highest user mapping.
    std::ifstream in("/proc/self/maps");
    std::string line;
    std::optional<std::uintptr_t> top;
    while (std::getline(in, line)) {
        if (line.find("[vsyscall]") != std::string::npos)
            continue;
        const size_t dash = line.find('-');
        if (dash == std::string::npos)
            continue;
        // Each line begins "start-end" in hex, and end is exclusive, so end minus one is kept; a
        // zero end is skipped so the subtraction cannot wrap.
        if (const auto end = leadingValue<std::uintptr_t>(std::string_view(line).substr(dash + 1), 16))
            if (*end > 0 && (!top || *end - 1 > *top))
                top = *end - 1;
    }
    return top;
}

} // namespace

QSize screenPixels(const QScreen *screen)
{
    // On X11 the primary output's mode in force, exact; Qt's own geometry is
    // in scaled pixels, rounded, and scaling them back can miss by one.
    if (screen == QGuiApplication::primaryScreen() && QGuiApplication::platformName() == QLatin1String("xcb"))
        if (const auto randr = openX11DisplayModes(nullptr)) {
            const DisplayMode mode = randr->current();
            // A zero width or height falls back to Qt's size times the device pixel ratio.
            if (mode.width > 0 && mode.height > 0)
                return QSize(mode.width, mode.height);
        }
    return screen->size() * screen->devicePixelRatio();
}

HostName localHostName()
{
    char buffer[256] = {};
    // One byte less than the buffer is passed, so the zeroed last byte still ends the string when
    // the name is truncated; -1 stands in for an errno of 0 so a failure never reports success.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {QString(), errno ? errno : -1};
    return {QString::fromLocal8Bit(buffer), 0};
}

QString hostNameFailure(int error)
{
    // The number carries a blank where a minus sign would stand.
    const QString number = error < 0 ? QString::number(error) : QLatin1Char(' ') + QString::number(error);
    return QStringLiteral("Windows Sockets Error ") + number
         + QStringLiteral(" has occurred. Unable To successfully Get Host Name.");
}

std::optional<PlatformVersion> platformFromUname(QStringView sysname, QStringView release)
{
    const std::string text = release.toLatin1().toStdString();
    std::string_view rest(text);
    PlatformVersion p;
    const auto major = nextVersionPart(rest);
    if (!major)
        return std::nullopt;
    p.major = *major;
    p.minor = nextVersionPart(rest).value_or(0);
    // Masked to the low 16 bits, so a patch level of 70000 becomes 4464.
    p.build = nextVersionPart(rest).value_or(0) & 0xFFFF;
    if (!sysname.isEmpty())
        p.name = sysname.toString() + QLatin1Char(' ');
    return p;
}

int processorTypeFromMachine(QStringView machine)
{
    if (machine == u"i386")
        return 386;
    if (machine == u"i486")
        return 486;
    if (machine == u"i586" || machine == u"i686" || machine == u"x86_64")
        return 586;
    if (machine.startsWith(u"mips"))
        return 4000;
    if (machine == u"alpha")
        return 21064;
    return 0;
}

float colourCount(int bitsPerPixel)
{
    // ldexp gives 2 to the power bitsPerPixel exactly in float: 24 gives 16777216, 0 gives 1.
    return std::ldexp(1.0f, bitsPerPixel);
}

SystemReport probeSystem(const QScreen *screen)
{
    SystemReport s;
    utsname u{};
    if (uname(&u) == 0) {
        s.platform = platformFromUname(QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release));
        s.processorType = processorTypeFromMachine(QString::fromLocal8Bit(u.machine));
    }
    const long page = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure; the raw value is still passed on, and both address helpers
    // treat a non-positive page size as unknown.
    if (page > 0)
        s.pageSize = page;
    s.lowestAddress = lowestAddress(page);
    s.highestAddress = highestAddress(page);
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    if (cpus > 0)
        s.processors = cpus;
    if (screen) {
        s.resolution = screenPixels(screen);
        s.colourCount = colourCount(screen->depth());
    }
    s.smallFonts = IsSmallFonts(screen);
    return s;
}

} // namespace orv
