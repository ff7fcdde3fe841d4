#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// What moving the mouse over a control of the main window does to the hover
// highlights, decided by the control's objectName alone, so controls made
// later (the question editor's panels) follow their rule without wiring.
enum class HoverRule {
    None,        // leaves the highlights as they are
    Tab,         // a selectable menu tab: its hover picture, no other
    QuitYes,     // "Yes" orange, "No" white
    QuitNo,      // "No" orange, "Yes" white
    QuitPanel,   // both white
    Command,     // lblStop, lblRestart, lblUpload: orange, everything else reset
    EditorGroup, // cmdBehave, cmdNewQSet, cmdQsetOps, questarray(n): orange, the rest of the group black
    Reset,       // every highlight off
};

HoverRule hoverRuleFor(const QString &objectName);

// The controls whose mouse moves reset every highlight, in the order of the
// list they were drawn from.
const QStringList &hoverResetNames();

} // namespace orv
