#pragma once
#include "opendialog.h"

class QWidget;

namespace orv {

// Shows the save-file dialog over owner with the settings of the shared
// record (openDialogRecord): filter, flags, title, initial folder. The name
// box starts empty, not with the previous choice. Flags 0 mean the usual
// save flags, which ask before replacing a file; flags without that bit
// (0x2) replace without asking. Centred on the owner when centre is -1,
// else on the screen.
OpenDialogResult ShowSaveDialog(QWidget *owner, int centre);

// The flags used when the caller leaves them at 0.
inline constexpr quint32 DefaultSaveFlags = 2621446;
inline constexpr quint32 OverwritePromptFlag = 0x2;

} // namespace orv
