/*
 * Decides whether a set's password may change, builds the refusal text, and writes the new
 * password in one replacement.
 */
#include "passwords.h"

namespace orv {

PasswordChange checkPasswordChange(const QString &oldTyped, const QString &newTyped, const QString &confirm,
                                   const QString &stored)
{
    // The match is checked first, so a wrong old password combined with a mismatched new one is
    // reported as a mismatch.
    if (newTyped != confirm)
        return PasswordChange::Mismatch;
    // The comparison is exact, so an empty stored password needs an empty old entry.
    if (oldTyped != stored)
        return PasswordChange::WrongOld;
    return PasswordChange::Accepted;
}

SetWriter::Result writeSetPassword(SetWriter &writer, const QString &password)
{
    return writer.write({{QStringLiteral("Main"), QStringLiteral("QNumber"), password}});
}

EditorMessage passwordChangeMessage(PasswordChange refusal)
{
    const QString title = QStringLiteral("Orvanta Edit");
    // Every value other than Mismatch, Accepted included, gets the wrong-old text.
    if (refusal == PasswordChange::Mismatch)
        return {EditorMessage::Icon::Critical, title,
                QStringLiteral("Enter the same password for new and confirm password.")};
    return {EditorMessage::Icon::Critical, title,
            QStringLiteral("Invalid old password, leave blank if no password before.")};
}

} // namespace orv
