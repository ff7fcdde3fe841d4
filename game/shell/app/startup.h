#pragma once
#include <QString>
#include <QStringList>

class QScreen;

namespace orv {

// Text height of the desktop font at its logical resolution: 16 pixels at
// 96 dots per inch (small fonts), the only size the game's layout fits.
bool IsSmallFonts(const QScreen *screen);

// Why the game must not start (command-line arguments, large fonts): the
// message, its box title and whether it carries the error icon; an empty
// message when all is well.
struct StartProblem
{
    QString message;
    QString title;
    bool errorIcon = false;
};
StartProblem startProblem(const QStringList &arguments, bool smallFonts);

// The whole start of the game program.
int runGame(int argc, char **argv);

} // namespace orv
