#pragma once
// Shared by the question set tests: a program folder in a temporary dir.
#include "qsetfile.h"
#include "settingsstore.h"

#include <QFile>
#include <QTemporaryDir>

struct QSetFolder
{
    QTemporaryDir dir;
    orv::SettingsStore settings;
    orv::QSetFile file{dir.path(), &settings};

    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = file.pathOf(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }
    QByteArray bytes(const QString &name) const
    {
        QFile f(file.pathOf(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
