// Kills the writers of skins and question sets at random moments and counts
// what they leave: mixed skins, half-written questions, temporaries that
// outlive the next start.
//
//   orv_killtrial [--kills N] [--seed S] [--trial skin|question|all] [--folder DIR]
//
// Prints one line per trial, then "counts <trial> name=value ..." for
// scripts; exits 1 when any trial left something it should not.
#include "killtrials.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// The whole text must parse as a decimal integer. The function fails on a from_chars error, on
// overflow of long long, or on trailing characters, so both "12x" and "" are rejected.
bool number(const char *text, long long *out)
{
    const std::string_view s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Status 2 marks bad arguments; main uses 1 for a trial that left something behind.
int usage()
{
    std::fprintf(stderr, "usage: orv_killtrial [--kills N] [--seed S] [--trial skin|question|all] [--folder DIR]\n");
    return 2;
}

void progress(const char *what, int done, int total)
{
    // A status line is written every 100 kills and at the last one; with a total of 250 it prints
    // at 100, 200 and 250. The carriage return makes each line overwrite the previous one.
    if (done % 100 == 0 || done == total)
        std::fprintf(stderr, "%s: %d/%d\r", what, done, total);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This check runs before option parsing because killDuring restarts this program with
    // "--writer". Everything after the flag goes to runWriter, whose result becomes the exit
    // status.
    if (argc > 1 && !std::strcmp(argv[1], "--writer"))
        return orv::trial::runWriter(app.arguments().mid(2));
    long long kills = 1000, seed = 1;
    QString trial = QStringLiteral("all"), folder;
    for (int i = 1; i < argc; ++i) {
        // A flag given as the last argument has no value, so it falls through to usage.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--kills") && hasValue) {
            if (!number(argv[++i], &kills) || kills < 1 || kills > 1000000)
                return usage();
        } else if (!std::strcmp(argv[i], "--seed") && hasValue) {
            // The seed must fit the quint32 it is cast to below.
            if (!number(argv[++i], &seed) || seed < 0 || seed > 0xFFFFFFFFLL)
                return usage();
        } else if (!std::strcmp(argv[i], "--trial") && hasValue) {
            trial = QString::fromLocal8Bit(argv[++i]);
            if (trial != QLatin1String("skin") && trial != QLatin1String("question") && trial != QLatin1String("all"))
                return usage();
        } else if (!std::strcmp(argv[i], "--folder") && hasValue) {
            folder = QString::fromLocal8Bit(argv[++i]);
        } else {
            return usage();
        }
    }
    // The temporary folder is made in every case but used only without --folder; it is removed
    // when main returns.
    QTemporaryDir own;
    if (folder.isEmpty()) {
        if (!own.isValid()) {
            std::fprintf(stderr, "cannot make a temporary folder\n");
            return 1;
        }
        folder = own.path();
    }
    bool clean = true;
    // This fits in int because kills was limited to at most 1000000.
    const int total = int(kills);
    // "all" runs both trials, skin first, in sibling subfolders of one folder and with the same
    // seed.
    if (trial != QLatin1String("question")) {
        orv::trial::Options o{app.applicationFilePath(), folder + QStringLiteral("/skins"), total, quint32(seed),
                              [total](int done) { progress("skin save", done, total); }};
        const orv::trial::SkinCounts c = orv::trial::runSkinTrial(o);
        std::printf("skin save: %d kills; %d mixed skins (%d with a lifeline or ladder picture whose size disagrees "
                    "with its element); %d left a commit record, completed by the reader (%d could not be); "
                    "%d temporaries left after the next start\n",
                    c.kills, c.mixed, c.sizeMismatch, c.completed, c.unreadable, c.tempsLeft);
        std::printf("counts skin kills=%d mixed=%d sizemismatch=%d completed=%d unreadable=%d tempsleft=%d\n", c.kills,
                    c.mixed, c.sizeMismatch, c.completed, c.unreadable, c.tempsLeft);
        // A completed commit record is an expected outcome, not a fault. sizeMismatch counts only
        // mixed skins, so it needs no separate check.
        clean = clean && c.mixed == 0 && c.unreadable == 0 && c.tempsLeft == 0;
    }
    if (trial != QLatin1String("skin")) {
        orv::trial::Options o{app.applicationFilePath(), folder + QStringLiteral("/sets"), total, quint32(seed),
                              [total](int done) { progress("question Append", done, total); }};
        const orv::trial::QuestionCounts c = orv::trial::runQuestionTrial(o);
        std::printf("question Append: %d kills; %d half-written questions; %d right answers equal to none of the four; "
                    "%d temporaries left after the next start\n",
                    c.kills, c.halfWritten, c.answerNotAmongFour, c.tempsLeft);
        std::printf("counts question kills=%d halfwritten=%d notamongfour=%d tempsleft=%d\n", c.kills, c.halfWritten,
                    c.answerNotAmongFour, c.tempsLeft);
        clean = clean && c.halfWritten == 0 && c.answerNotAmongFour == 0 && c.tempsLeft == 0;
    }
    return clean ? 0 : 1;
}
