#include "folderseeder.h"
#include "messagebox.h"
#include "programfolder.h"
#include "tempfiles.h"

#include <QDir>

namespace orv {

namespace {

// What writes killed half way left in the folder and in its folders (the
// skins): our own temporaries that no writer holds, nothing else.
void removeLeftovers(const QString &folder)
{
    removeLeftoverTemps(folder);
    for (const QString &sub : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        removeLeftoverTemps(QDir(folder).filePath(sub));
}

} // namespace

QString openProgramFolder(const QString &applicationDirPath)
{
    const ProgramFolderPlace place = resolveProgramFolder(applicationDirPath);
    removeLeftovers(place.folder);
    if (place.shippedFrom.isEmpty())
        return place.folder;
    const FolderSeeder::Result seeded = FolderSeeder(place.shippedFrom, place.folder).seed();
    if (!seeded.ok())
        showMessage(nullptr, QMessageBox::NoIcon, QString(),
                    startupErrorText(75, seeded.failures.join(QLatin1Char(' ')), seeded.systemError,
                                     QStringLiteral("Sub Main")));
    return place.folder;
}

} // namespace orv
