#pragma once
#include <QString>

namespace orv {

class SettingsStore;

// The form-mail endpoint's base address: setting "Feedback"/"Endpoint", else
// the default. The report follows it as the query, so it ends in "?"; one is
// added when the setting lacks it.
inline constexpr const char *DefaultEndpoint = "https://orvanta.example/formmail/mail.php?";
QString endpointBase(const SettingsStore &settings);

} // namespace orv
