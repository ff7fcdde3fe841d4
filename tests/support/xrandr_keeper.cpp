// A client of the test's X server: adds an 800 × 600 mode (60 Hz) to the
// first output, says "ready", then answers each "size" line on its stdin
// with the root window's size and the mode of the output's CRTC, as its own
// connection sees them. The mode lives until stdin closes.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    Display *dpy = XOpenDisplay(argc > 1 ? argv[1] : nullptr);
    if (!dpy)
        return 1;
    const Window root = DefaultRootWindow(dpy);
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res || res->noutput < 1)
        return 2;
    XRRModeInfo mode;
    std::memset(&mode, 0, sizeof mode);
    mode.width = 800;
    mode.height = 600;
    mode.dotClock = 40000000;
    mode.hSyncStart = 840;
    mode.hSyncEnd = 968;
    mode.hTotal = 1056;
    mode.vSyncStart = 601;
    mode.vSyncEnd = 605;
    mode.vTotal = 628;
    char name[] = "800x600_keep";
    mode.name = name;
    mode.nameLength = std::strlen(name);
    const RRMode id = XRRCreateMode(dpy, root, &mode);
    XRRAddOutputMode(dpy, res->outputs[0], id);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line != "size")
            continue;
        XWindowAttributes a;
        XGetWindowAttributes(dpy, root, &a);
        XRRScreenResources *now = XRRGetScreenResourcesCurrent(dpy, root);
        XRRCrtcInfo *crtc = XRRGetCrtcInfo(dpy, now, now->crtcs[0]);
        std::printf("%dx%d %ux%u\n", a.width, a.height, crtc->width, crtc->height);
        std::fflush(stdout);
        XRRFreeCrtcInfo(crtc);
        XRRFreeScreenResources(now);
    }
    XRRFreeScreenResources(res);
    XCloseDisplay(dpy);
    return 0;
}
