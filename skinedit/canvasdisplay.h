#pragma once
#include <QSize>

namespace orv {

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
    // the screen.
    virtual bool scalesDesignArea() const { return false; }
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
    QSize modeSize() const override { return m_size; }

private:
    DisplayModeManager *m_manager;
    DisplayModeBackend *m_backend;
    QSize m_size;
};

} // namespace orv
