// Start-up, memory and idle cost of Orvgame against a bare Qt window.
//
//   bench_startup [--runs N] [--idle SECONDS] [--click OBJECTNAME] [--set FILE]
//
// Runs on the display of the environment (DISPLAY, or QT_QPA_PLATFORM=offscreen).
// Each run starts the program as a child and takes the time from the spawn
// to the moment the program reports its window on the screen, and the peak
// resident set of the child (getrusage through wait4). Then the game stays
// up on the welcome screen, and on the screen a click on --click opens
// (default topOptSel, the options screen), while the CPU time it uses over
// --idle seconds is read from /proc (--idle 0 leaves that out).
//
// The programs run on a copy of the shipped program folder made for this
// run, never the build tree's: the game's first start there changes its set.
// --set makes FILE the folder's only question set.
#include "benchhome.h"
#include "displaybackends.h"
#include "displaymodetable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Child
{
    pid_t pid = -1;
    FILE *out = nullptr;
    long long spawnedNs = 0;
};

Child spawn(const char *program, const std::vector<std::string> &extraEnv)
{
    // The given entries replace the caller's: getenv takes the first match.
    const auto name = [](const std::string &e) { return e.substr(0, e.find('=')); };
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        if (std::none_of(extraEnv.begin(), extraEnv.end(), [&](const std::string &x) { return name(x) == name(entry); }))
            env.push_back(entry);
    }
    for (const std::string &e : extraEnv)
        env.push_back(e);
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program), nullptr};
    Child c;
    c.spawnedNs = nowNs();
    if (posix_spawn(&c.pid, program, &actions, nullptr, argv, envp.data()) != 0)
        c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    c.out = fdopen(fds[0], "r");
    return c;
}

// The next line of the child's output that starts with word, or nothing
// when the child ends first.
std::optional<std::string> lineStarting(Child &c, const char *word)
{
    char line[512];
    while (std::fgets(line, sizeof line, c.out))
        if (std::strncmp(line, word, std::strlen(word)) == 0)
            return std::string(line);
    return std::nullopt;
}

struct Ended
{
    long maxRssKb = 0;
    double cpuMs = 0;
    bool clean = false;
};

Ended finish(Child &c)
{
    int status = 0;
    rusage ru{};
    Ended e;
    if (wait4(c.pid, &status, 0, &ru) == c.pid) {
        e.maxRssKb = ru.ru_maxrss;
        e.cpuMs = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3
                + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
        e.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (c.out)
        fclose(c.out);
    return e;
}

// CPU time (user + system) of a running process, in seconds.
double cpuSeconds(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE *f = std::fopen(path, "r");
    if (!f)
        return -1;
    char buf[2048];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Fields after the command name, which sits in parentheses.
    const char *p = std::strrchr(buf, ')');
    if (!p)
        return -1;
    unsigned long utime = 0, stime = 0;
    // state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
        return -1;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct StartRun
{
    double ms = -1;
    long rssKb = 0;
    double cpuMs = 0; // the whole run, quitting included
    double cpuToShownMs = -1; // up to the window on the screen
    // What the program traced, in order: the step and its time from the spawn.
    std::vector<std::pair<std::string, double>> steps;
    // The game's first steps, when played: Goto Game to the question on the
    // screen, an answer's click to the final-answer question on it.
    double gotoMs = -1, answerMs = -1;
};

StartRun timeStart(const char *program, const std::vector<std::string> &env)
{
    Child c = spawn(program, env);
    if (c.pid < 0)
        return {};
    StartRun r;
    char buffer[512];
    long long clicked = 0;
    while (std::fgets(buffer, sizeof buffer, c.out)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const size_t last = line.rfind(' ');
        if (last == std::string::npos)
            continue;
        const long long ns = std::atoll(line.c_str() + last + 1);
        const double ms = double(ns - c.spawnedNs) / 1e6;
        const std::string head = line.substr(0, last);
        if (head.rfind("trace ", 0) == 0)
            r.steps.emplace_back(head.substr(6), ms);
        else if (head == "shown")
            r.ms = ms;
        else if (head == "cpu")
            r.cpuToShownMs = double(ns) / 1e6;
        else if (head == "goto" || head == "answer")
            clicked = ns;
        else if (head == "question")
            r.gotoMs = double(ns - clicked) / 1e6;
        else if (head == "reply")
            r.answerMs = double(ns - clicked) / 1e6;
    }
    const Ended e = finish(c);
    r.rssKb = e.maxRssKb;
    r.cpuMs = e.cpuMs;
    return r;
}

struct IdleRun
{
    double cpuPercent = -1;
    long rssKb = 0;
    std::string note;
};

IdleRun idleCpu(const char *program, std::vector<std::string> env, const std::string &click, int seconds,
                unsigned settle = 1)
{
    env.emplace_back("ORVANTA_REPORT_SHOWN=1");
    if (!click.empty())
        env.push_back("ORVANTA_CLICK_WHEN_SHOWN=" + click);
    Child c = spawn(program, env);
    IdleRun r;
    if (c.pid < 0 || !lineStarting(c, "shown ")) {
        r.note = "never shown";
    } else {
        if (!click.empty()) {
            // The line after "shown" and its "cpu" says whether the control was there.
            lineStarting(c, "cpu ");
            const auto line = lineStarting(c, "");
            r.note = line && line->rfind("clicked", 0) == 0 ? "on the screen " + click + " opens"
                                                             : click + " not found: the welcome screen";
        }
        // Let what the opening started settle, then measure the quiet.
        sleep(settle);
        const double before = cpuSeconds(c.pid);
        sleep(unsigned(seconds));
        const double after = cpuSeconds(c.pid);
        if (before >= 0 && after >= 0)
            r.cpuPercent = (after - before) / seconds * 100.0;
    }
    kill(c.pid, SIGTERM);
    r.rssKb = finish(c).maxRssKb;
    return r;
}

// Copies every file of from into the empty folder to, keeping subfolders.
bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) {
            std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(file), qPrintable(target));
            return false;
        }
        any = true;
    }
    return any;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 7;
    int idle = 10;
    std::string click = "topOptSel";
    std::string set;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--runs"))
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--idle"))
            idle = std::max(0, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--click"))
            click = argv[i + 1];
        else if (!std::strcmp(argv[i], "--set"))
            set = argv[i + 1];
    }

    // A fresh program folder as an install ships it, whatever the
    // environment names: the build tree's stays as it is.
    const std::string programFolder = orv::benchProgramFolder();
    if (!copyFolder(QStringLiteral(ORV_SHIPPED_FOLDER), QString::fromStdString(programFolder))) {
        std::fprintf(stderr, "no shipped program folder at %s\n", ORV_SHIPPED_FOLDER);
        return 1;
    }
    if (!set.empty()) {
        const QString folder = QString::fromStdString(programFolder);
        const QString from = QString::fromLocal8Bit(set.c_str());
        if (!QFile::remove(folder + QStringLiteral("/Default.oqf"))
            || !QFile::copy(from, folder + QLatin1Char('/') + QFileInfo(from).fileName())) {
            std::fprintf(stderr, "cannot make %s the only set\n", set.c_str());
            return 1;
        }
    }

    // Settings of a later run whose display mode is stored: no notice, no
    // chooser, the load goes straight through.
    QTemporaryDir config;
    std::string index, count;
    {
        int qtArgc = 1;
        char *qtArgv[] = {argv[0], nullptr};
        QGuiApplication probe(qtArgc, qtArgv);
        const std::unique_ptr<orv::DisplayModeBackend> modes = orv::openDisplayModes();
        const orv::DisplayModeTable table = orv::DisplayModeTable::build(*modes);
        if (table.modeNumbers.isEmpty()) {
            std::fprintf(stderr, "this display offers no 800 x 600 mode\n");
            return 1;
        }
        index = table.modeNumbers.first().toStdString();
        count = std::to_string(table.modeNumbers.size());
    }
    const std::string ini = config.path().toStdString() + "/Orvanta/Orvanta.ini";
    mkdir((config.path().toStdString() + "/Orvanta").c_str(), 0700);
    // Sounds off: the question's start cue plays through before the question shows.
    if (FILE *f = std::fopen(ini.c_str(), "w")) {
        std::fprintf(f, "[Options]\nFirstUseBeta2=False\n\n[Screen]\nIndex=%s\nCount=%s\n\n[Questions]\nSound=0\n",
                     index.c_str(), count.c_str());
        std::fclose(f);
    }
    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + config.path().toStdString(),
                                       "ORVANTA_HOME=" + programFolder};
    // The same with "Use Sounds" on: the start cue plays, then the quiet.
    QTemporaryDir soundConfig;
    mkdir((soundConfig.path().toStdString() + "/Orvanta").c_str(), 0700);
    if (FILE *f = std::fopen((soundConfig.path().toStdString() + "/Orvanta/Orvanta.ini").c_str(), "w")) {
        std::fprintf(f, "[Options]\nFirstUseBeta2=False\n\n[Screen]\nIndex=%s\nCount=%s\n\n[Questions]\nSound=1\n",
                     index.c_str(), count.c_str());
        std::fclose(f);
    }
    const std::vector<std::string> soundEnv{"XDG_CONFIG_HOME=" + soundConfig.path().toStdString(),
                                            "ORVANTA_HOME=" + programFolder};

    std::vector<double> bare, game, bareCpu, gameCpu;
    long bareRss = 0, gameRss = 0;
    std::vector<std::string> quitEnv = env;
    quitEnv.emplace_back("ORVANTA_QUIT_WHEN_SHOWN=1");
    quitEnv.emplace_back("ORVANTA_TRACE=1");
    quitEnv.emplace_back("ORVANTA_PLAY_WHEN_SHOWN=1");
    std::vector<std::string> order;
    std::vector<std::vector<double>> stepTimes;
    std::vector<double> gotos, answers;
    // Interleaved, so that a busy moment of the machine hits both alike.
    for (int i = 0; i < runs; ++i) {
        const StartRun b = timeStart(BARE_WINDOW, env);
        const StartRun g = timeStart(ORVGAME, quitEnv);
        if (b.ms < 0 || g.ms < 0) {
            std::fprintf(stderr, "a program did not report its window (%s)\n", b.ms < 0 ? "bare" : "Orvgame");
            return 1;
        }
        bare.push_back(b.ms);
        game.push_back(g.ms);
        for (const auto &[name, ms] : g.steps) {
            auto it = std::find(order.begin(), order.end(), name);
            if (it == order.end()) {
                order.push_back(name);
                stepTimes.emplace_back();
                it = order.end() - 1;
            }
            stepTimes[size_t(it - order.begin())].push_back(ms);
        }
        if (g.gotoMs >= 0)
            gotos.push_back(g.gotoMs);
        if (g.answerMs >= 0)
            answers.push_back(g.answerMs);
        bareCpu.push_back(b.cpuToShownMs);
        gameCpu.push_back(g.cpuToShownMs);
        bareRss = std::max(bareRss, b.rssKb);
        gameRss = std::max(gameRss, g.rssKb);
    }
    IdleRun welcome, options, sounding;
    if (idle > 0) {
        welcome = idleCpu(ORVGAME, env, std::string(), idle);
        options = idleCpu(ORVGAME, env, click, idle);
        // The start cue lasts some three seconds; the device pauses a second after.
        sounding = idleCpu(ORVGAME, soundEnv, std::string(), idle, 6);
        gameRss = std::max({gameRss, welcome.rssKb, options.rssKb});
    }

    const double ratio = median(game) / median(bare);
    const auto stepMedian = [&](const std::string &name) {
        const auto it = std::find(order.begin(), order.end(), name);
        return it == order.end() ? -1.0 : median(stepTimes[size_t(it - order.begin())]);
    };
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s%s%s, %d runs\n", platform ? platform : "xcb", std::getenv("DISPLAY") ? " on " : "",
                std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "", runs);
    // So that a profiler can start the game the same way.
    std::printf("stored display mode: [Screen] Index=%s Count=%s\n", index.c_str(), count.c_str());
    std::printf("start-up to window shown: bare window median %.1f ms (min %.1f), Orvgame median %.1f ms (min %.1f)\n",
                median(bare), *std::min_element(bare.begin(), bare.end()), median(game),
                *std::min_element(game.begin(), game.end()));
    const double splash = stepMedian("splash painted");
    std::printf("  splash on the screen: median %.1f ms, ratio %.2f (target at most 1.1): %s\n", splash,
                splash / median(bare), splash >= 0 && splash / median(bare) <= 1.1 ? "met" : "MISSED");
    std::printf("  game window: ratio %.2f (target at most 1.3): %s\n", ratio, ratio <= 1.3 ? "met" : "MISSED");
    std::printf("  where the time goes (median ms from the spawn, and the step's own share):\n");
    double before = 0;
    for (const std::string &name : order) {
        const double at = stepMedian(name);
        std::printf("    %-28s %7.1f  %+7.1f\n", name.c_str(), at, at - before);
        before = at;
    }
    std::printf("    %-28s %7.1f  %+7.1f\n", "window shown (first paint)", median(game), median(game) - before);
    std::printf("Goto Game to the first question on the screen: median %.1f ms (target under 50 ms): %s\n",
                median(gotos), !gotos.empty() && median(gotos) < 50 ? "met" : "MISSED");
    std::printf("an answer's click to the reply on the screen: median %.1f ms (target under 50 ms): %s\n",
                median(answers), !answers.empty() && median(answers) < 50 ? "met" : "MISSED");
    // Less at the mercy of a busy machine than the wall clock; every thread's
    // time, those that have ended included, to the nanosecond.
    const double cpuRatio = median(gameCpu) / median(bareCpu);
    std::printf("CPU time to the window on the screen: bare window median %.1f ms, "
                "Orvgame median %.1f ms, ratio %.2f (target at most 1.6): %s\n",
                median(bareCpu), median(gameCpu), cpuRatio, cpuRatio <= 1.6 ? "met" : "MISSED");
    std::printf("peak RSS: bare window %.1f MB, Orvgame %.1f MB (target under 45 MB): %s\n", bareRss / 1024.0,
                gameRss / 1024.0, gameRss < 45 * 1024 ? "met" : "MISSED");
    const auto idleLine = [](const char *screen, const IdleRun &r) {
        std::printf("idle CPU over the quiet on %s: %.2f %% (target under 1 %%): %s%s%s\n", screen, r.cpuPercent,
                    r.cpuPercent >= 0 && r.cpuPercent < 1.0 ? "met" : "MISSED", r.note.empty() ? "" : "; ",
                    r.note.c_str());
    };
    if (idle > 0) {
        idleLine("the welcome screen", welcome);
        idleLine("the clicked screen", options);
        idleLine("the welcome screen with sounds on, after the start cue", sounding);
        std::printf("peak RSS with sounds on: %.1f MB\n", sounding.rssKb / 1024.0);
    }
    return 0;
}
