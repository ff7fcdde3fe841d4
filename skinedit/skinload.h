#pragma once
#include "apperror.h"
#include "skinlayout.h"

#include <optional>

namespace orv {

// Loading a skin into the editor through the skin reader (skinfile.h), in
// place, so that a failure leaves what was read so far, with the numbers the
// user reports. A missing picture file keeps its slot as it was.

// Completes a save of the skin at path that was cut short (skincommit.h), so
// that what is read next is all of one skin; 75 when it cannot be.
std::optional<AppError> completeUnfinishedSave(const QString &path);

// Reads base + suffix of every slot. A file that exists but is no picture
// fails with 481. The four picture elements take their picture's size.
std::optional<AppError> loadSkinPictures(const QString &base, SkinLayout *layout);

// The 40 geometry values, each set at once, then BackColor and ForeColor.
// 13: a missing or non-numeric value (a missing file fails at the first);
// 6: a value out of range.
std::optional<AppError> loadSkinValues(const QString &path, SkinLayout *layout);

// "Question File Invalid or Not Found", two line breaks, the report number.
QString loadFailureText(int number);

inline constexpr const char *ExtensionMessage = "Enter a valid skin file (with a .osf extension)";

} // namespace orv
