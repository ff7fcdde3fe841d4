#pragma once

namespace orv {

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
};

class ManagerCanvasDisplay : public CanvasDisplay
{
public:
    ManagerCanvasDisplay(DisplayModeManager *manager, bool scales) : m_manager(manager), m_scales(scales) {}
    bool enter() override;
    void leave() override;
    bool scalesDesignArea() const override { return m_scales; }

private:
    DisplayModeManager *m_manager;
    bool m_scales;
};

} // namespace orv
