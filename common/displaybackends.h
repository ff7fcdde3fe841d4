#pragma once
#include "displaymodes.h"

#include <QString>
#include <memory>

namespace orv {

// The backend for this session: RandR on X11 when the server has 1.2, else
// the scaled 800 × 600 fallback over the primary screen. describe says which.
std::unique_ptr<DisplayModeBackend> openDisplayModes(QString *describe = nullptr);
// The same choice on a given X display (nullptr: the default one): RandR when
// it offers an 800 × 600 mode, else the scaled fallback.
std::unique_ptr<DisplayModeBackend> openDisplayModesOnX11(const char *display, QString *describe = nullptr);

} // namespace orv
