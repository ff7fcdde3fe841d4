#pragma once
#include "report.h"

#include <QString>
#include <QStringView>

class QScreen;

namespace orv {

// The computer's host name from gethostname; error is the errno of a failed
// call (0 when the name was read).
struct HostName
{
    QString name;
    int error = 0;
};
HostName localHostName();
// The message shown when the host name cannot be read.
QString hostNameFailure(int error);

// uname's system name and release ("Linux", "6.1.0-18-amd64"): the name
// followed by a blank, major and minor version, and the patch level as the
// build number (its low 16 bits). Nothing when the release has no version.
std::optional<PlatformVersion> platformFromUname(QStringView sysname, QStringView release);

// uname's machine name mapped onto the processor types the report names:
// i386 386, i486 486, i586/i686/x86_64 586 (what a 32-bit program is told on
// any later x86), mips 4000, alpha 21064; 0 otherwise.
int processorTypeFromMachine(QStringView machine);

// 2 to the power of the bits per pixel of a display.
float colourCount(int bitsPerPixel);

// A screen's size in device pixels.
QSize screenPixels(const QScreen *screen);

// Everything but the host name, from uname, sysconf, /proc and the screen.
SystemReport probeSystem(const QScreen *screen);

} // namespace orv
