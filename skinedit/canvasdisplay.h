#pragma once
#include "displayway.h"

#include <QSize>

namespace orv {

class DesignAreaHost;
class DisplayModeBackend;
class DisplayModeManager;

// The display switch around the canvas: the stored mode before it opens,
// the start-up mode after it closes.
class CanvasDisplay
{
public:
    virtual ~CanvasDisplay() = default;
    // False when the program has ended instead (the user quit the chooser).
    virtual bool enter() = 0;
    virtual void leave() = 0;
    // No real 800 × 600 mode: the canvas shows its design area scaled to
    // the screen, or in a window.
    virtual bool scalesDesignArea() const { return false; }
    virtual DisplayWay way() const
    {
        return scalesDesignArea() ? DisplayWay::ScaledFullScreen : DisplayWay::RealMode;
    }
    // The host of a scaled canvas follows the choice, F11 and the window's
    // place.
    virtual void attachHost(DesignAreaHost *host) { (void)host; }
    // The screen size of the mode enter() switched to; empty when unknown.
    // The toolkit learns of a switch only a moment later, so the canvas
    // takes its size from here.
    virtual QSize modeSize() const { return {}; }
};

class ManagerCanvasDisplay : public CanvasDisplay
{
public:
    ManagerCanvasDisplay(DisplayModeManager *manager, DisplayModeBackend *backend)
        : m_manager(manager), m_backend(backend)
    {
    }
    bool enter() override;
    void leave() override;
    bool scalesDesignArea() const override;
    DisplayWay way() const override;
    void attachHost(DesignAreaHost *host) override;
    QSize modeSize() const override { return m_size; }

private:
    DisplayModeManager *m_manager;
    DisplayModeBackend *m_backend;
    QSize m_size;
};

} // namespace orv
