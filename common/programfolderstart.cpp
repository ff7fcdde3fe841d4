#include "folderseeder.h"
#include "messagebox.h"
#include "programfolder.h"

namespace orv {

QString openProgramFolder(const QString &applicationDirPath)
{
    const ProgramFolderPlace place = resolveProgramFolder(applicationDirPath);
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
