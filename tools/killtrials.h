#pragma once
// Kill trials: a writer is killed (SIGKILL) at a random moment, again and
// again, and what it leaves is looked at as the next start and the next
// reader find it.
#include <QStringList>

#include <functional>

namespace orv::trial {

struct Options
{
    QString program;    // this program, started again as the writer (see runWriter)
    QString folder;     // the program folder the writers work in (made when missing)
    int kills = 1000;
    quint32 seed = 1;
    std::function<void(int done)> progress; // after each kill
};

struct SkinCounts
{
    int kills = 0;
    int mixed = 0;           // neither wholly the one skin nor wholly the other
    int sizeMismatch = 0;    // of those: a lifeline or ladder picture whose size disagrees with its element
    int completed = 0;       // kills that left a commit record, completed by the reader
    int unreadable = 0;      // the reader could not complete the record
    int tempsLeft = 0;       // temporaries left after the next start and its reader
};

// A child saves a skin in a loop, as Orvskin's save window does, alternating
// two complete skins whose pictures, sizes and values all differ (one of them
// without a money ladder and "Next Question" pictures, so saves also delete);
// after each kill the start sweep runs, then the game's reader completes an
// interrupted save, then the skin on disk is compared, file by file, with
// the two.
SkinCounts runSkinTrial(const Options &options);

struct QuestionCounts
{
    int kills = 0;
    int halfWritten = 0;      // some keys of the one question, some of the other
    int answerNotAmongFour = 0; // the right answer equals none of the four
    int tempsLeft = 0;
};

// A child saves question 1 of a set in a loop through the question editor's
// Append (SetWriter and saveQuestion), alternating two complete questions
// that differ in all seven keys; after each kill the start sweep runs and
// the question is read back.
QuestionCounts runQuestionTrial(const Options &options);

// The writer of a trial, in a process of its own: "skin <skin path> <fd>"
// or "question <program folder> <fd>"; writes a byte to fd once it is ready,
// then saves until it is killed.
int runWriter(const QStringList &args);

// What a start removes of killed writes: our unheld temporaries in the
// program folder and in its folders, as opening the program folder does.
void startSweep(const QString &programFolder);
// Our temporaries in the program folder and its folders.
int countTemporaries(const QString &programFolder);

} // namespace orv::trial
