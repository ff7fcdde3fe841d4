/*
 * Holds the kiosk state in memory only. start checks the confirmation, end checks the typed
 * password and then clears the state, and view derives the window's covers and caption from the
 * permissions.
 */
#include "kiosk.h"

#include <QCoreApplication>

namespace orv {

bool KioskLock::start(const QString &password, const QString &confirm, const KioskPermissions &allowed)
{
    // An empty password matched by an empty confirmation is accepted. Being active is not checked,
    // so a second start replaces the password and the permissions.
    if (password != confirm)
        return false;
    m_password = password;
    m_allowed = allowed;
    m_active = true;
    return true;
}

bool KioskLock::end(const QString &typed)
{
    if (!m_active || typed != m_password)
        return false;
    m_active = false;
    m_password.fill(QChar(0));
    m_password.clear();
    m_allowed = {};
    return true;
}

QString KioskLock::startCaption()
{
    return QCoreApplication::translate("KioskLock", "&Start Kiosk Mode", "button; & marks the Alt key's letter");
}

QString KioskLock::endCaption()
{
    return QCoreApplication::translate("KioskLock", "&End Kiosk Mode", "button; & marks the Alt key's letter");
}

KioskView KioskLock::view() const
{
    // With the kiosk off, nothing is covered and the chooser shows.
    if (!m_active)
        return {false, false, true, startCaption()};
    // Each cover shows where its permission was not granted.
    return {!m_allowed.setEditing, !m_allowed.quit, m_allowed.setChanges, endCaption()};
}

} // namespace orv
