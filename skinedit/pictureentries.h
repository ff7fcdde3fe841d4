#pragma once
#include "apperror.h"
#include "skinlayout.h"

#include <QList>
#include <optional>

namespace orv {

// What a text box of the picture options starts with: the slot keeps what
// it holds.
inline constexpr const char *KeepPicture = "(Picture)";

// One text box of the picture options and the slot it fills.
struct PictureEntry
{
    QString text; // "(Picture)", a path, or "" to clear the slot
    SkinSlot slot;
};

// Loads the entries in order into the layout: "(Picture)" keeps the slot,
// an empty text clears it, any other text is a picture file opened by its
// content. A picture element takes its new picture's size and keeps its
// place. The first picture that cannot be loaded stops, the slots before it
// already set: 53 for a missing file, 481 for one that is no picture.
std::optional<AppError> applyPictureEntries(SkinLayout *layout, const QList<PictureEntry> &entries);

// The filter list of every picture browse: description and pattern. Only
// kinds of picture this system can read are offered.
QList<QPair<QString, QString>> pictureFilters();

} // namespace orv
