/*
 * Entry point of the orvsets command-line tool. It finds the game's program folder and, when a
 * shipped folder is named, seeds it first. It then hands the arguments after the program name to
 * SetsCommand, along with a terminal password reader, and returns the command's status as the exit
 * code.
 */
#include "folderseeder.h"
#include "programfolder.h"
#include "setscommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// A line of standard input; from a terminal, asked for and not echoed.
QString readPassword(const QString &setName)
{
    // From a terminal, the prompt goes to stderr and echo is switched off. Piped input is read as
    // it is, with no prompt, so a script can feed the password.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "Password for the question set \"%s\": ", qPrintable(setName));
        std::fflush(stderr);
        // If the terminal attributes cannot be read, echo is left as it was.
        if (tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            // TCSAFLUSH discards input typed ahead before the change takes effect.
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed, so the newline is written here to end the prompt line.
        std::fprintf(stderr, "\n");
    }
    return line;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace orv;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvanta"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    // The game's program folder, filled with the shipped sets when installed.
    const ProgramFolderPlace place = resolveProgramFolder(QCoreApplication::applicationDirPath());
    if (!place.shippedFrom.isEmpty()) {
        const FolderSeeder::Result seeded = FolderSeeder(place.shippedFrom, place.folder).seed();
        // Seeding failures are only reported: the command still runs on whatever the folder holds.
        if (!seeded.ok())
            err << "orvsets: " << seeded.failures.join(QLatin1Char(' ')) << Qt::endl;
    }
    SetsCommand command(place.folder, out, err, readPassword);
    // mid(1) drops the program's own name.
    const int exit = command.run(QCoreApplication::arguments().mid(1));
    // Both QTextStreams buffer, so they are flushed before the process exits.
    out.flush();
    err.flush();
    return exit;
}
