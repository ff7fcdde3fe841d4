#pragma once
// A set or skin file that is a symbolic link, or a chain of them, with its
// last link inside the program folder, outside it, to nothing or in a loop:
// the rows a write through such a file is tried with.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtTest>

namespace linkchains {

inline constexpr char Precious[] = "not to be overwritten";

// The columns "chain" and "followed" with their rows. A chain lists the
// hops the file's link leads through, each "in/name" (a folder inside the
// program folder) or "out/name" (outside it); each hop links to the next,
// and the last is a file holding Precious, except "…/missing" (not there)
// or a hop named before (a loop). followed: a write may go through.
inline void addRows()
{
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<bool>("followed");
    QTest::newRow("inside") << QStringList{"in/real"} << true;
    QTest::newRow("chain ending inside") << QStringList{"out/hop", "in/real"} << true;
    QTest::newRow("outside") << QStringList{"out/victim"} << false;
    QTest::newRow("chain ending outside") << QStringList{"in/hop", "out/victim"} << false;
    QTest::newRow("dangling") << QStringList{"out/missing"} << false;
    QTest::newRow("loop") << QStringList{"in/a", "in/b", "in/a"} << false;
}

// Makes file a link along chain; returns the last hop's path (the file a
// write through the chain would land in), empty on failure.
inline QString make(const QString &file, const QString &programFolder, const QString &outside,
                    const QStringList &chain)
{
    const auto place = [&](const QString &hop) {
        const QString side = hop.section('/', 0, 0) == "in" ? QDir(programFolder).filePath("linked") : outside;
        QDir().mkpath(side);
        return QDir(side).filePath(hop.section('/', 1));
    };
    QString from = file;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QString to = place(chain[i]);
        if (!QFile::link(to, from))
            return {};
        if (chain.indexOf(chain[i]) < i) // back to a link made before
            return to;
        from = to;
    }
    if (!chain.constLast().endsWith("/missing")) {
        QFile last(from);
        if (!last.open(QIODevice::WriteOnly) || last.write(Precious) < 0)
            return {};
    }
    return from;
}

inline QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace linkchains
