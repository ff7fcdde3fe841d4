#pragma once
// Shared by the tests of sheet import and export: whole files in and out,
// a set that passes every check, and the sheets saved as LibreOffice does.
#include "qsetfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The built-in set as the upgrade writes it.
inline QByteArray goodSet() { return QByteArray(orv::DefaultQSetText) + "\r\n[Main]\r\nVer=2b\r\n"; }

inline const QString kFixtures = ORV_SOURCE_DIR "/tests/game/questionsets/fixtures/";
