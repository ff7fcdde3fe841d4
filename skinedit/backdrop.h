#pragma once
#include <QWidget>

namespace orv {

// The decorative picture of the editor's small windows: black with a few
// orange rings fading into it from the bottom-right corner.
class Backdrop : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace orv
