#pragma once

class QWidget;

namespace orv {

// With ORVANTA_QUIT_WHEN_SHOWN=1 in the environment the program ends (exit
// code 0) as soon as window is shown, after naming it on standard error as
// "shown: <objectName>": a start that needs nobody at the keyboard, for the
// tests of installed programs and for timing starts. Otherwise nothing.
void quitWhenShown(QWidget *window);

} // namespace orv
