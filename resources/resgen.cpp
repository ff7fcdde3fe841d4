// Fills a program folder with what a fresh install needs: a first question set.
#include "qsetfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_resgen <program folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QString set = folder.filePath(QStringLiteral("Default.oqf"));
    if (!QFile::exists(set)) {
        if (const auto error = orv::WriteDefaultQSet(set)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(set), qPrintable(error->description));
            return 1;
        }
    }
    return 0;
}
