#pragma once
#include "editormessage.h"
#include "setwriter.h"

#include <QString>

namespace orv {

class SettingsStore;

// "Security"/"MasterPassword", else the built-in master password. It opens
// the questions of every set; it is never shown.
QString masterPassword(const SettingsStore &settings);

// Whether the password dialog lets the typed text through: the set's own
// password or the master password, exactly (case included).
bool passwordOpens(const QString &typed, const QString &setPassword, const QString &master);

// The password dialog's answer, as the editor keeps it.
inline const QString PasswordYes = QStringLiteral("Yes");
inline const QString PasswordNope = QStringLiteral("Nope");

// The change of a set's password: the new one typed twice the same, the old
// one exactly the stored one (the master password does not count here).
enum class PasswordChange { Accepted, Mismatch, WrongOld };
PasswordChange checkPasswordChange(const QString &oldTyped, const QString &newTyped, const QString &confirm,
                                   const QString &stored);
EditorMessage passwordChangeMessage(PasswordChange refusal);
// Writes [Main] QNumber; an empty password removes the protection.
SetWriter::Result writeSetPassword(SetWriter &writer, const QString &password);

} // namespace orv
