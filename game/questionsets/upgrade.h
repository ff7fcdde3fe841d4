#pragma once
#include <functional>

namespace orv {

class QSetFile;

// Turns the selected set, if it is in one of the old coded forms, into plain
// text marked "2b". The whole decoded file replaces the old one in a single
// step with the marker in it, so an interrupted upgrade never leaves a set
// that would be decoded twice. pump runs between values (to keep the window
// painted). Returns false when the set could not be replaced.
bool UpgradeQSet(const QSetFile &set, const std::function<void()> &pump = {});

} // namespace orv
