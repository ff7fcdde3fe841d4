#pragma once
#include <QString>

namespace orv {

class SettingsStore;

// "Security"/"MasterPassword", else the built-in master password. It opens
// the questions of every set; it is never shown.
QString masterPassword(const SettingsStore &settings);

// Whether the password dialog lets the typed text through: the set's own
// password or the master password, exactly (case included).
bool passwordOpens(const QString &typed, const QString &setPassword, const QString &master);

// A set leaves as a sheet only after its password when it has one or is
// published: the sheet imports as an editable set without a password.
bool exportNeedsPassword(const QString &setPassword, const QString &useMoney);
// What lets such a set out: its own password or the master password; a
// published set without a password of its own, only the master password.
bool exportPasswordOpens(const QString &typed, const QString &setPassword, const QString &master);

} // namespace orv
