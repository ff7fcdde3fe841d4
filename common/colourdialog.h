#pragma once
#include <QtGlobal>
#include <array>

class QWidget;

namespace orv {

// The colour dialog's record, kept for the whole run: the colour last
// confirmed (the next dialog starts on it) and the sixteen custom colours.
// Colours are stored values, red in the lowest byte.
struct ColourDialogRecord
{
    quint32 lastColour = 0;
    std::array<quint32, 16> custom{};
    bool customSet = false; // the custom colours start as 254 grey, once
};
ColourDialogRecord &colourDialogRecord();

struct ColourDialogResult
{
    quint32 colour = 0; // 0 when cancelled
    bool cancelled = true;
};

// Shows the colour dialog over owner, starting on the record's last colour,
// with its custom colours. Centred on the owner when centre is -1, else on
// the screen. Changes to the custom colours stay for the run.
ColourDialogResult ShowColourDialog(QWidget *owner, int centre);

} // namespace orv
