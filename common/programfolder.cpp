/*
 * Chooses where the program folder lives and formats the start-up error text. placeProgramFolder
 * tries, in order, an explicit home, the executable's folder when it already holds program
 * contents, and otherwise "Orvanta" under the data home with a shipped-files path beside the
 * executable; resolveProgramFolder feeds it from the environment.
 */
#include "programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace orv {
namespace {

// What a build writes beside the programs: sets, the skin folder, the cues.
bool holdsProgramFolderContents(const QDir &dir)
{
    // A "skin" subfolder or any .oqf or .wav file directly inside is enough; subfolders are not
    // searched.
    return QFileInfo(dir.filePath(QStringLiteral("skin"))).isDir()
        || !dir.entryList({QStringLiteral("*.oqf"), QStringLiteral("*.wav")}, QDir::Files).isEmpty();
}

} // namespace

ProgramFolderPlace placeProgramFolder(const QString &applicationDirPath, const QString &orvantaHome,
                                      const QString &dataHome)
{
    // A relative ORVANTA_HOME resolves against the current working directory; no shipped copy is
    // used.
    if (!orvantaHome.isEmpty())
        return {QDir::cleanPath(QDir(orvantaHome).absolutePath()), QString()};
    const QDir programs(applicationDirPath);
    if (holdsProgramFolderContents(programs))
        return {QDir::cleanPath(programs.absolutePath()), QString()};
    // With dataHome "/home/u/.local/share" the folder is "/home/u/.local/share/Orvanta"; cleanPath
    // folds any ".." in the shipped path.
    return {QDir::cleanPath(QDir(dataHome).absoluteFilePath(QStringLiteral("Orvanta"))),
            QDir::cleanPath(programs.absoluteFilePath(QStringLiteral(ORV_SHIPPED_FROM_BIN)))};
}

QString userDataHome()
{
    const QString given = qEnvironmentVariable("XDG_DATA_HOME");
    // Empty also covers an unset variable.
    if (!given.isEmpty() && QDir::isAbsolutePath(given))
        return QDir::cleanPath(given);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

ProgramFolderPlace resolveProgramFolder(const QString &applicationDirPath)
{
    return placeProgramFolder(applicationDirPath, qEnvironmentVariable("ORVANTA_HOME"), userDataHome());
}

QString startupErrorText(int number, const QString &description, int systemError, const QString &source)
{
    // Four lines: a header, then e.g. "Number: 75", "Description: ..." and the system error and
    // source each on a line of their own.
    return QStringLiteral("Sub Main Error Handle:\nNumber: %1\nDescription: %2\n%3\n%4")
        .arg(number)
        .arg(description)
        .arg(systemError)
        .arg(source);
}

} // namespace orv
