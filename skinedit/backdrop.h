#pragma once
class QWidget;

namespace orv {

// The decorative picture of the editor's small windows: black with a few
// orange rings fading into it from the bottom-right corner. The windows
// paint it themselves, so that it is no object a screen reader stops at.
void paintBackdrop(QWidget *window);

} // namespace orv
