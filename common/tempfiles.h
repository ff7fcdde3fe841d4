#pragma once
#include <QString>

namespace orv {

// Our temporary files: hidden, named after the file they are to become
// (".<name>.orvtmp-XXXXXX" beside it), and locked by their writer for as
// long as it works on them. A writer killed half way leaves one behind
// unlocked; that is how a leftover is told from a write in progress.
// A name too long to leave room for the rest within the 255 bytes of a file
// name is cut in the temporary's name (tempStemOf).
struct TempFile
{
    int fd = -1;  // open for writing, locked; -1 on failure
    QString path;
    int error = 0; // errno of the failure
};

// Creates and locks a new temporary for target, after removing the
// leftovers of earlier writes to the same target.
TempFile createTempFor(const QString &target);

// Whether fileName is one of our temporaries; *target gets the name of the
// file it was to become, as its temporaries carry it (tempStemOf).
bool isTempName(const QString &fileName, QString *target = nullptr);

// The part of a temporary's name that names its file: the file's name, cut
// on a character boundary to what fits beside the dot, the marker and the
// suffix. Names that share their first 240 bytes share it; a leftover of one
// is unheld and dead all the same when the other's write removes it.
QString tempStemOf(const QString &fileName);

// Whether tempName is one of our temporaries of the file named target.
bool isTempFor(const QString &tempName, const QString &target);

// A commit record: a hidden file ".<name>.orvcommit" in a folder that names,
// among NUL-separated file names, temporaries about to be renamed over their
// files by whoever completes the commit (a write of several files at once,
// all or none). Its temporaries outlive their killed writer on purpose.
inline constexpr char CommitRecordSuffix[] = ".orvcommit";

// Removes, in folder, the temporaries no writer holds and no commit record
// names: those of target only when it is given, else all. Nothing else is
// ever removed. Returns how many.
int removeLeftoverTemps(const QString &folder, const QString &target = {});

} // namespace orv
