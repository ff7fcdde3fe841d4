#pragma once
#include "fonts.h"

#include <QString>
#include <QStringList>

namespace orv {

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
