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
};

class ManagerCanvasDisplay : public CanvasDisplay
{
public:
    explicit ManagerCanvasDisplay(DisplayModeManager *manager) : m_manager(manager) {}
    bool enter() override;
    void leave() override;

private:
    DisplayModeManager *m_manager;
};

} // namespace orv
