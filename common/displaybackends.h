#pragma once
#include "displaymodes.h"

#include <QString>
#include <memory>

namespace orv {

// The backend for this session: RandR on X11 when the server has 1.2, else
// the scaled 800 × 600 fallback over the primary screen. describe says which.
std::unique_ptr<DisplayModeBackend> openDisplayModes(QString *describe = nullptr);

} // namespace orv
