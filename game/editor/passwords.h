#pragma once
#include "editormessage.h"
#include "setpassword.h"
#include "setwriter.h"

#include <QString>

namespace orv {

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
