// Writes the game's sound cues into a program folder, each only when missing.
#include "cuesynth.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char **argv)
{
    // Exit codes: 2 for wrong usage, 1 when the folder cannot be made or a cue cannot be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv_cuegen <program folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const orv::cuesynth::Cue &cue : orv::cuesynth::makeCues()) {
        const QString path = folder.filePath(cue.file);
        // An existing file is kept whatever it holds, so running again only adds missing cues.
        if (QFile::exists(path))
            continue;
        QSaveFile out(path);
        // The first failure stops the run, and cues already written stay.
        if (!out.open(QIODevice::WriteOnly) || out.write(orv::cuesynth::waveFile(cue.samples)) < 0 || !out.commit()) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
