#include "canvasdisplay.h"

#include "displaymodemanager.h"
#include "displaymodes.h"

#include <QWidget> // the manager's header needs it whole

namespace orv {

bool ManagerCanvasDisplay::enter()
{
    m_size = QSize();
    if (!m_manager->applyStoredMode())
        return false;
    // The mode as the display now runs it, asked of the display itself.
    const DisplayMode now = m_backend->current();
    if (now.width > 0 && now.height > 0)
        m_size = QSize(now.width, now.height);
    return true;
}

void ManagerCanvasDisplay::leave()
{
    // A failure to switch back is not the canvas's business.
    m_manager->ApplyDisplayMode(m_manager->startupModeNumber());
}

bool ManagerCanvasDisplay::scalesDesignArea() const
{
    return m_backend->scalesDesignArea() || m_manager->displayWay() != DisplayWay::RealMode;
}

DisplayWay ManagerCanvasDisplay::way() const
{
    return scalesDesignArea() && m_manager->displayWay() == DisplayWay::RealMode ? DisplayWay::ScaledFullScreen
                                                                                 : m_manager->displayWay();
}

void ManagerCanvasDisplay::attachHost(DesignAreaHost *host) { m_manager->attachHost(host); }

} // namespace orv
