/*
 * Returns the trimmed endpoint setting with a '?' appended when missing, so "a/b" becomes "a/b?".
 * A blank setting gives the default.
 */
#include "endpoint.h"

#include "settingsstore.h"

namespace orv {

QString endpointBase(const SettingsStore &settings)
{
    QString base = settings.read(QStringLiteral("Feedback"), QStringLiteral("Endpoint")).trimmed();
    if (base.isEmpty())
        return QString::fromLatin1(DefaultEndpoint);
    if (!base.endsWith(QLatin1Char('?')))
        base += QLatin1Char('?');
    return base;
}

} // namespace orv
