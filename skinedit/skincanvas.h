#pragma once
#include "skinlayout.h"

#include <QDialog>

class QLabel;

namespace orv {

class CanvasDisplay;

// frmSkin: the full-screen layout canvas. It holds the skin being edited;
// its creation switches the display mode, its closing switches back.
class SkinCanvas : public QDialog
{
    Q_OBJECT
public:
    // The display must already be in the stored mode (CanvasDisplay::enter).
    SkinCanvas(CanvasDisplay *display, QWidget *owner);
    ~SkinCanvas() override;

    SkinLayout &layout() { return m_layout; }
    const SkinLayout &layout() const { return m_layout; }
    // Shows the layout as it now is (after a load changed it).
    void refresh();

    // The close cross: switch back, then close.
    void closeCanvas();

protected:
    void paintEvent(QPaintEvent *event) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    CanvasDisplay *m_display;
    SkinLayout m_layout = SkinLayout::newSkin();
    bool m_left = false;
};

} // namespace orv
