#pragma once
#include "displaymodes.h"

#include <memory>
#include <string>

namespace orv {

// The primary output's modes through RandR 1.2 on a connection of its own,
// held open for the backend's life: modes created by a client and the size
// Xvfb was switched to last only as long as that client stays connected.
// Null when the display cannot be opened or lacks RandR 1.2; whyNot then
// says why.
std::unique_ptr<DisplayModeBackend> openX11DisplayModes(const char *displayName, std::string *whyNot = nullptr);

} // namespace orv
