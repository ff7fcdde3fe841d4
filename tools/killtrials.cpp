/*
 * Runs kill trials in which this program restarts itself as a child writer, kills it at a random
 * moment, and then inspects what the write left on disk. killDuring forks and execs the program
 * with --writer, waits for a ready byte on a pipe, sleeps for a random part of a measured save
 * span, and then sends SIGKILL. After each kill the runners call startSweep as the next start
 * would, read the skin or question back, and count the outcomes. runWriter is the child side: it
 * builds the same two skins or questions, signals that it is ready, and saves them alternately
 * until killed. The engine is seeded from Options, so one seed gives the same sequence of delays.
 */
#include "killtrials.h"

#include "inifile.h"
#include "qsetfile.h"
#include "questionedit.h"
#include "setwriter.h"
#include "skincommit.h"
#include "skinfile.h"
#include "skinsave.h"
#include "tempfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::trial {

namespace {

// The pixels depend only on position and seed, so equal arguments give equal images and different
// seeds give different file contents.
QImage pattern(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 3 + seed * 41) % 256, (y * 5 + seed * 17) % 256, (x + y + seed * 7) % 256));
    return img;
}

// Two complete skins, different in every file.
SkinLayout skin(bool second)
{
    using S = SkinSlot;
    SkinLayout s = SkinLayout::newSkin();
    // Each picture in the second skin is 17 pixels larger both ways, so every file differs in size
    // as well as in content.
    const int grow = second ? 17 : 0;
    for (int i = 0; i < SkinSlotCount; ++i)
        s.picture(S(i)) = pattern(30 + i + grow, 20 + i + grow, i + (second ? 50 : 0));
    s.picture(S::Back) = pattern(second ? 640 : 800, second ? 480 : 571, second ? 3 : 1);
    if (second)
        for (S none : {S::Money, S::Next, S::NextRoll})
            s.picture(none) = QImage();
    // For these slots the element size is set to the picture size times 15, the ratio that
    // sizesDisagree checks: a 40x30 picture gives 600x450. An emptied picture leaves the element's
    // size unchanged.
    for (S slot : {S::Five, S::Aud, S::Phone, S::Money}) {
        const SkinElement e = *skinElementSizedBy(slot);
        if (!s.picture(slot).isNull()) {
            s.rect(e).width = int16_t(s.picture(slot).width() * 15);
            s.rect(e).height = int16_t(s.picture(slot).height() * 15);
        }
        s.rect(e).left = int16_t(second ? 300 : 240);
    }
    s.rect(SkinElement::A).width = second ? 3000 : 2175;
    s.rect(SkinElement::Question).top = second ? 2400 : 2040;
    s.backColor = second ? 255 : 4210752;
    s.foreColor = second ? 0 : 16777215;
    return s;
}

// The skin's own files as they are on disk, by name; a missing one is not
// in the map.
QMap<QString, QByteArray> skinFiles(const QString &path)
{
    // The list holds the ini file plus each slot's picture path. Keying the map by file name alone
    // lets the reference folder's files be compared with the trial folder's.
    QStringList names{path};
    for (int i = 0; i < SkinSlotCount; ++i)
        names << skinPicturePath(*skinBase(path), SkinSlot(i));
    QMap<QString, QByteArray> files;
    for (const QString &name : names) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly))
            files[QFileInfo(name).fileName()] = f.readAll();
    }
    return files;
}

// A lifeline or ladder picture whose size is not its element's.
bool sizesDisagree(const QString &path)
{
    const IniFile ini(path);
    for (SkinSlot slot : {SkinSlot::Five, SkinSlot::Aud, SkinSlot::Phone, SkinSlot::Money}) {
        const SkinPicture p = loadSkinPicture(skinPicturePath(*skinBase(path), slot));
        if (p.state != SkinPicture::Loaded)
            continue;
        const QString section = skinSection(*skinElementSizedBy(slot));
        const auto w = skinGeometryValue(ini.read(section, QStringLiteral("Width")));
        const auto h = skinGeometryValue(ini.read(section, QStringLiteral("Height")));
        // The element size is rounded back to pixels, so a width of 600 gives 40. A missing or
        // unparsable Width or Height also counts as a disagreement.
        if (!w || !h || p.image.size() != QSize(int(std::lround(*w / 15.0)), int(std::lround(*h / 15.0))))
            return true;
    }
    return false;
}

// Starts this program again as a writer (a process of its own: a forked
// copy of a Qt program may wait forever on threads it no longer has), waits
// until it is ready, and kills it after a random time within the span.
void killDuring(const Options &options, std::mt19937 &random, qint64 spanNs, const QStringList &writer)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    QList<QByteArray> args{QFile::encodeName(options.program), QByteArrayLiteral("--writer")};
    for (const QString &a : writer)
        args << QFile::encodeName(a);
    // The write end's descriptor number is passed as the last argument. It stays open across execv
    // because pipe() sets no close-on-exec flag.
    args << QByteArray::number(ready[1]);
    // These pointers point into the buffers of args, which must stay alive until execv.
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    // If execv fails, _exit(127) ends the forked copy without running its exit handlers.
    if (child == 0) {
        ::close(ready[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    // This blocks until the writer sends its byte, or until its end closes and read returns 0. So
    // the random delay starts at a ready writer, not at fork.
    while (::read(ready[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    // The delay is uniform over 0 to spanNs, both ends included.
    std::uniform_int_distribution<qint64> delay(0, spanNs);
    std::this_thread::sleep_for(std::chrono::nanoseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaping each child keeps thousands of kills from leaving zombie processes behind.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void tellReady(int fd)
{
    const char byte = 1;
    while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(fd);
}

Question question(bool second)
{
    // The two questions differ in all seven fields, so any mix of them fails sameQuestion against
    // both.
    if (second)
        return {QStringLiteral("Which river flows through Vienna?"), QStringLiteral("Danube"), QStringLiteral("Rhine"),
                QStringLiteral("Elbe"), QStringLiteral("Oder"), QStringLiteral("Danube"), QStringLiteral("BD")};
    return {QStringLiteral("What is the capital of Norway?"), QStringLiteral("Bergen"), QStringLiteral("Oslo"),
            QStringLiteral("Tromso"), QStringLiteral("Stavanger"), QStringLiteral("Oslo"), QStringLiteral("AC")};
}

bool sameQuestion(const Question &a, const Question &b)
{
    return a.question == b.question && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.correct == b.correct
        && a.ll == b.ll;
}

} // namespace

void startSweep(const QString &programFolder)
{
    // The sweep covers the folder and its direct subfolders, hidden ones included; it goes no
    // deeper.
    removeLeftoverTemps(programFolder);
    for (const QString &sub : QDir(programFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        removeLeftoverTemps(QDir(programFolder).filePath(sub));
}

int countTemporaries(const QString &programFolder)
{
    int count = 0;
    QStringList folders{programFolder};
    for (const QString &sub : QDir(programFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        folders << QDir(programFolder).filePath(sub);
    // These are the same folders that startSweep visits; only names accepted by isTempName are
    // counted, including hidden and system files.
    for (const QString &folder : folders)
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (isTempName(name))
                ++count;
    return count;
}

SkinCounts runSkinTrial(const Options &options)
{
    SkinCounts counts;
    QDir(options.folder).mkpath(QStringLiteral("skin"));
    QDir(options.folder).mkpath(QStringLiteral("reference"));
    const QString path = QDir(options.folder).filePath(QStringLiteral("skin/Trial.osf"));
    const SkinLayout first = skin(false), second = skin(true);

    // The two skins as a save leaves them, file by file.
    const QString reference = QDir(options.folder).filePath(QStringLiteral("reference/Trial.osf"));
    // Copies saved without interruption become the expected results. Comparing against these
    // files, rather than against the layouts, covers whatever saveSkin itself writes.
    saveSkin(first, reference);
    const QMap<QString, QByteArray> firstFiles = skinFiles(reference);
    saveSkin(second, reference);
    const QMap<QString, QByteArray> secondFiles = skinFiles(reference);

    // How long a save takes here: kills fall anywhere in two of them.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 4; ++i)
        saveSkin(i % 2 ? second : first, path);
    // Four alternating saves are timed and half of that is kept, so the span is two saves long: 40
    // ms for four saves gives a 20 ms span.
    const qint64 span = timer.nsecsElapsed() / 2;
    // The trial file holds the first skin before the first kill.
    saveSkin(first, path);

    std::mt19937 random(options.seed);
    for (int k = 0; k < options.kills; ++k) {
        killDuring(options, random, span, {QStringLiteral("skin"), path});
        ++counts.kills;
        // The next start, then the game reading the skin.
        startSweep(options.folder);
        // The record is checked before completeSkinSave, which may finish it. A record still
        // present afterwards is added to tempsLeft below.
        if (QFile::exists(skinCommitRecordPath(path)))
            ++counts.completed;
        if (!completeSkinSave(path))
            ++counts.unreadable;
        const QMap<QString, QByteArray> now = skinFiles(path);
        // A result is mixed only when it is neither the first skin's files nor the second's; only
        // those results are checked for size disagreement.
        if (now != firstFiles && now != secondFiles) {
            ++counts.mixed;
            if (sizesDisagree(path))
                ++counts.sizeMismatch;
        }
        counts.tempsLeft += countTemporaries(options.folder) + (QFile::exists(skinCommitRecordPath(path)) ? 1 : 0);
        if (options.progress)
            options.progress(k + 1);
    }
    return counts;
}

QuestionCounts runQuestionTrial(const Options &options)
{
    QuestionCounts counts;
    QDir().mkpath(options.folder);
    QSetFile file(options.folder, nullptr);
    file.setSelectedName(QStringLiteral("Trial"));
    WriteDefaultQSet(file.QSetPath());
    const Question first = question(false), second = question(true);
    // A negative round count saves without end. After a Gone outcome, noteRead is called again
    // before the next save, as the child writer does.
    auto saveLoop = [&](int rounds) {
        SetWriter writer(&file);
        writer.noteRead();
        for (int i = 0; rounds < 0 || i < rounds; ++i)
            if (saveQuestion(writer, 1, i % 2 ? first : second).outcome == SetWriter::Outcome::Gone)
                writer.noteRead();
    };
    QElapsedTimer timer;
    timer.start();
    saveLoop(4);
    // The span is again half of four timed saves, with the question saves alternating.
    const qint64 span = timer.nsecsElapsed() / 2;

    std::mt19937 random(options.seed);
    for (int k = 0; k < options.kills; ++k) {
        killDuring(options, random, span, {QStringLiteral("question"), options.folder});
        ++counts.kills;
        startSweep(options.folder);
        const Question now = file.question(1);
        if (!sameQuestion(now, first) && !sameQuestion(now, second))
            ++counts.halfWritten;
        // This test is independent of halfWritten: a mixed question whose right answer still
        // equals one of the four options counts only as half-written.
        if (now.correct != now.a && now.correct != now.b && now.correct != now.c && now.correct != now.d)
            ++counts.answerNotAmongFour;
        // Only temporaries are counted here; this trial has no commit record to check.
        counts.tempsLeft += countTemporaries(options.folder);
        if (options.progress)
            options.progress(k + 1);
    }
    return counts;
}

int runWriter(const QStringList &args)
{
    bool ok = false;
    // The ready descriptor must be the third and last argument, and there must be exactly three
    // arguments.
    const int ready = args.value(2).toInt(&ok);
    if (args.size() != 3 || !ok)
        return 2;
    if (args[0] == QLatin1String("skin")) {
        const SkinLayout first = skin(false), second = skin(true);
        // The writer signals ready only after both layouts are built, so the kill delay is not
        // spent on constructing them.
        tellReady(ready);
        // The first child save writes the second skin over the first one already on disk, so the
        // very first save changes files; only the kill ends this loop.
        for (int i = 0;; ++i)
            saveSkin(i % 2 ? first : second, args[1]);
    }
    if (args[0] == QLatin1String("question")) {
        QSetFile file(args[1], nullptr);
        file.setSelectedName(QStringLiteral("Trial"));
        const Question first = question(false), second = question(true);
        SetWriter writer(&file);
        writer.noteRead();
        tellReady(ready);
        for (int i = 0;; ++i)
            if (saveQuestion(writer, 1, i % 2 ? first : second).outcome == SetWriter::Outcome::Gone)
                writer.noteRead();
    }
    // An unknown trial name returns 2, the same status as bad arguments.
    return 2;
}

} // namespace orv::trial
