/*
 * Writes the given resource text into the RESOURCE_MANAGER string property of the display's root
 * window, replacing what was there, then disconnects.
 */
#include "xresources.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

bool setXResources(const char *display, const char *resources)
{
    Display *dpy = XOpenDisplay(display);
    if (!dpy)
        return false;
    XChangeProperty(dpy, DefaultRootWindow(dpy), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(resources), int(std::strlen(resources)));
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return true;
}
