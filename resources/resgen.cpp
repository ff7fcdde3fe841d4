// Fills a program folder with what a fresh install needs: a first question
// set and the default skin with its pictures.
#include "defaultskin.h"
#include "qsetfile.h"
#include "skincommit.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Pictures are drawn with fonts, which need a platform; none is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_resgen <program folder>\n");
        return 2;
    }
    const QString folderPath = QString::fromLocal8Bit(argv[1]);
    const QDir folder(folderPath);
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
    // A default skin whose writing was cut short is completed, not written anew.
    QString unfinished;
    if (!orv::completeSkinSave(orv::defaultSkinPath(folderPath), &unfinished)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(orv::defaultSkinPath(folderPath)), qPrintable(unfinished));
        return 1;
    }
    if (!QFile::exists(orv::defaultSkinPath(folderPath))) {
        QString error;
        if (!orv::writeDefaultSkin(folderPath, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(orv::defaultSkinPath(folderPath)), qPrintable(error));
            return 1;
        }
    }
    return 0;
}
