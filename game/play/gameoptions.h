#pragma once

namespace orv {

// The three options of the options panel the game reads ("Use Sounds",
// "Show score record", "Randomize Questions"); all off at first run.
// The main window owns them and keeps them current.
struct GameOptions
{
    bool sounds = false;
    bool showScore = false;
    bool random = false;
};

} // namespace orv
