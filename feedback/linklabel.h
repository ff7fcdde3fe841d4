#pragma once
#include "clicklabel.h"

namespace orv {

// A link drawn as a label that every user can follow: Tab reaches it, Enter
// and Space follow it, and a screen reader sees a link whose press action
// follows it.
class LinkLabel : public ClickLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // What a click does, if the link can be used now.
    void activate();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace orv
