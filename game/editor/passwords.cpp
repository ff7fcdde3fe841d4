#include "passwords.h"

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

PasswordChange checkPasswordChange(const QString &oldTyped, const QString &newTyped, const QString &confirm,
                                   const QString &stored)
{
    if (newTyped != confirm)
        return PasswordChange::Mismatch;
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
    if (refusal == PasswordChange::Mismatch)
        return {EditorMessage::Icon::Critical, title,
                QStringLiteral("Enter the same password for new and confirm password.")};
    return {EditorMessage::Icon::Critical, title,
            QStringLiteral("Invalid old password, leave blank if no password before.")};
}

} // namespace orv
