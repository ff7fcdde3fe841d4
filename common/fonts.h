#pragma once
#include <QFont>
#include <QString>

namespace orv {

// Registers Tahoma and maps the old face names onto fonts this system has.
// Call once after the application object exists.
void registerFonts();

// "Tahoma 8.25", "Trebuchet MS 12": a font in points at 96 dots per inch.
QFont pointFont(const QString &family, qreal points, bool bold = false, bool italic = false);

} // namespace orv
