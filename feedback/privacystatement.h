#pragma once
#include <QString>

namespace orv {

// The privacy statement the agreement links to: CRLF line ends, as shown.
QString privacyStatement();

} // namespace orv
