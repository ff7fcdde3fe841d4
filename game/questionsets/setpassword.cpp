/*
 * Password rules for opening and exporting sets. The master password comes from the settings, and
 * an empty stored value falls back to the built-in one. Exporting a published set that has no
 * password of its own takes the master.
 */
#include "setpassword.h"

#include "settingsstore.h"

namespace orv {

QString masterPassword(const SettingsStore &settings)
{
    const QString set = settings.read(QLatin1String(keys::Security), QLatin1String(keys::MasterPassword));
    return set.isEmpty() ? QStringLiteral("QORTEXBLAN") : set;
}

bool passwordOpens(const QString &typed, const QString &setPassword, const QString &master)
{
    return typed == master || typed == setPassword;
}

bool exportNeedsPassword(const QString &setPassword, const QString &useMoney)
{
    return !setPassword.isEmpty() || useMoney == QLatin1String("1");
}

bool exportPasswordOpens(const QString &typed, const QString &setPassword, const QString &master)
{
    // With no set password, both arguments are master, so nothing but the master opens.
    return passwordOpens(typed, setPassword.isEmpty() ? master : setPassword, master);
}

} // namespace orv
