#include "setlibrary.h"

#include "upgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv {

SetLibrary::SetLibrary(QSetFile *file, QObject *parent) : QObject(parent), m_file(file) {}

void SetLibrary::QSetDiver()
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Names compared without regard to case, as the folder listing does.
        const QStringList files = QDir(m_file->programFolder())
                                      .entryList({QStringLiteral("*.oqf")}, QDir::Files | QDir::Hidden,
                                                 QDir::Name | QDir::IgnoreCase);
        m_names.clear();
        for (const QString &f : files)
            m_names << f.chopped(4);
        m_current = -1;
        emit listChanged();
        if (select(0) || attempt == 1)
            return;
        if (onEmptyFolder)
            onEmptyFolder();
        if (auto error = WriteDefaultQSet(m_file->pathOf(QStringLiteral("Default")))) {
            if (onWriteFailed)
                onWriteFailed(*error);
        }
    }
}

bool SetLibrary::select(int index)
{
    if (index < 0 || index >= m_names.size())
        return false;
    m_current = index;
    m_file->setSelectedName(m_names.at(index));
    const QString ver = m_file->ReadQSetKey(QStringLiteral("Main"), QStringLiteral("Ver"));
    if (ver != QLatin1String("2b")) {
        emit upgradeStarted();
        UpgradeQSet(*m_file, [] { QCoreApplication::processEvents(); });
        emit upgradeFinished();
    }
    const bool published =
        m_file->ReadQSetKey(QStringLiteral("Main"), QStringLiteral("UseMoney")) == QLatin1String("1");
    emit selected(index, published);
    return true;
}

QString SetLibrary::sizeText() const
{
    return QStringLiteral("Question Set Size: %1 bytes").arg(QFileInfo(m_file->QSetPath()).size());
}

} // namespace orv
