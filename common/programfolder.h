#pragma once
#include <QString>

namespace orv {

// Where a program keeps its sets, skins and sounds.
struct ProgramFolderPlace
{
    QString folder;
    // An installed program's pristine copies, to fill folder with what it
    // lacks; empty where the folder is used as it is.
    QString shippedFrom;
};

// ORVANTA_HOME (orvantaHome) when given; else the executable's folder when
// it holds program folder contents, as a build tree does; else an installed
// program: <dataHome>/Orvanta, filled from the share folder installed beside
// the executable's folder, so that each user has sets and skins of their own.
ProgramFolderPlace placeProgramFolder(const QString &applicationDirPath, const QString &orvantaHome,
                                      const QString &dataHome);

// XDG_DATA_HOME when it is an absolute path (a relative one is invalid and
// ignored), else ~/.local/share.
QString userDataHome();

// placeProgramFolder with ORVANTA_HOME and userDataHome() from the environment.
ProgramFolderPlace resolveProgramFolder(const QString &applicationDirPath);

// The program folder for main(): resolved once, cleared (with its folders)
// of the temporaries killed writes left behind, and, for an installed
// program, filled with the shipped files it lacks. A folder that cannot be
// created or filled is reported in the start-up error box and start goes
// on. Defined in orv_common_ui (it may show a box).
QString openProgramFolder(const QString &applicationDirPath);

// The text of the start-up error box.
QString startupErrorText(int number, const QString &description, int systemError, const QString &source);

} // namespace orv
