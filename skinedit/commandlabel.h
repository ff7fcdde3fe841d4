#pragma once
#include "clicklabel.h"

namespace orv {

// A label that acts as a button for every user, not only for the mouse:
// Enter and Space click it while it has the focus, and a screen reader sees
// a button whose press action clicks it.
class CommandLabel : public ClickLabel
{
    Q_OBJECT
public:
    explicit CommandLabel(QWidget *parent = nullptr);

    // What a click does, if the label can be used now.
    void activate();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace orv
