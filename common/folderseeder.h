#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// Fills a program folder with the shipped files it lacks. A name already
// taken there (file, folder or symbolic link, even a dangling one) is left
// alone whatever it holds: it may be the user's edited set or skin. Each
// copy appears whole or not at all, so an interrupted start leaves no half
// file that would later count as present.
class FolderSeeder
{
public:
    struct Result
    {
        QStringList copied;   // paths relative to the folder, in order
        QStringList failures; // one text per folder or file that failed
        int systemError = 0;  // errno of the first failure
        bool ok() const { return failures.isEmpty(); }
    };

    FolderSeeder(QString shipped, QString folder);

    // Creates the folder when missing and copies what it lacks. A missing
    // shipped folder gives nothing to copy; a failed file does not stop the
    // others.
    Result seed() const;

private:
    QString m_shipped;
    QString m_folder;
};

} // namespace orv
