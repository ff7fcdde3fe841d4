#pragma once
#include <QByteArray>
#include <QString>

namespace orv {

// Files of the game keep 8-bit Windows-1252 text; the program works in QString.
// Bytes that 1252 leaves undefined map to the C1 control of the same value, so
// every byte survives a round trip.
QString fromCp1252(QByteArrayView bytes);
// Characters outside 1252 become '?': check with fitsCp1252 first wherever
// that would lose what a user typed.
QByteArray toCp1252(QStringView text);
bool fitsCp1252(QStringView text);

} // namespace orv
