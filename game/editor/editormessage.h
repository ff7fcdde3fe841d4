#pragma once
#include <QString>

namespace orv {

// A message the editor shows, decided without a window: the box's icon,
// title and text.
struct EditorMessage
{
    enum class Icon { Critical, Warning, Information, Question };
    Icon icon = Icon::Critical;
    QString title;
    QString text;

    bool operator==(const EditorMessage &) const = default;
};

} // namespace orv
