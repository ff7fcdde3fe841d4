#include "canvasdisplay.h"

#include "displaymodemanager.h"

#include <QWidget>

namespace orv {

bool ManagerCanvasDisplay::enter() { return m_manager->applyStoredMode(); }

void ManagerCanvasDisplay::leave()
{
    // A failure to switch back is not the canvas's business.
    m_manager->ApplyDisplayMode(m_manager->startupModeNumber());
}

} // namespace orv
