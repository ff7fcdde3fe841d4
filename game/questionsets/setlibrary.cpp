/*
 * Keeps the list of .oqf set names in the program folder and the selected set. select passes the
 * selected name to QSetFile, so later reads and writes go to that set. It also upgrades old sets
 * and then emits selected with the set's publishing flag. QSetDiver rebuilds the list, creating a
 * "Default" set when the folder is empty. The window is told about things through the
 * std::function callbacks.
 */
#include "setlibrary.h"

#include "upgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orv {

SetLibrary::SetLibrary(QSetFile *file, QObject *parent) : QObject(parent), m_file(file) {}

void SetLibrary::QSetDiver()
{
    // The first pass lists the folder and, when it is empty, writes "Default". The second pass
    // lists the folder again and returns whatever it finds, so a failed write cannot loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Names compared without regard to case, as the folder listing does.
        const QStringList files = QDir(m_file->programFolder())
                                      .entryList({QStringLiteral("*.oqf")}, QDir::Files | QDir::Hidden,
                                                 QDir::Name | QDir::IgnoreCase);
        m_names.clear();
        for (const QString &f : files)
            m_names << f.chopped(4);
        // No set is selected while listeners react to listChanged; select(0) fails on an empty
        // list.
        m_current = -1;
        emit listChanged();
        if (select(0) || attempt == 1)
            return;
        if (onEmptyFolder)
            onEmptyFolder();
        if (auto error = WriteDefaultQSet(m_file->pathOf(QStringLiteral("Default")), m_file->programFolder())) {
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
    // A set held in memory is tried again: the folder may take it now.
    if (ver != QLatin1String("2b") || m_file->holdsContent()) {
        emit upgradeStarted();
        UpgradeFailure failure;
        // The callback runs pending Qt events while the upgrade works.
        if (UpgradeQSet(*m_file, [] { QCoreApplication::processEvents(); }, &failure)) {
            m_file->dropHeldContent();
        } else if (!failure.decoded.isEmpty()) {
            m_file->holdContent(failure.decoded);
            const QString name = m_names.at(index);
            // m_toldUpgradeFailed lasts as long as this SetLibrary, so each set's failure is
            // reported once.
            if (!m_toldUpgradeFailed.contains(name)) {
                m_toldUpgradeFailed.insert(name);
                if (onUpgradeFailed)
                    onUpgradeFailed(name, failure.reason);
            }
        }
        emit upgradeFinished();
    }
    // Read after the upgrade, so it comes from the converted content.
    const bool published =
        m_file->ReadQSetKey(QStringLiteral("Main"), QStringLiteral("UseMoney")) == QLatin1String("1");
    emit selected(index, published);
    return true;
}

QString upgradeFailedText(const QString &name, const QString &reason)
{
    return QStringLiteral("The question set \"%1\" is in an old coded form and could not be converted: %2\n\n"
                          "It is played and shown converted meanwhile; the file is converted as soon as it can "
                          "be written.")
        .arg(name, reason);
}

QString SetLibrary::sizeText() const
{
    // Reads the size of the file on disk; QFileInfo gives 0 for a missing file.
    return QStringLiteral("Question Set Size: %1 bytes").arg(QFileInfo(m_file->QSetPath()).size());
}

} // namespace orv
