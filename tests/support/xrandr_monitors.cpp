// A client of the test's X server that splits its screen into monitors, as
// a second display beside a laptop's would: each argument after the display
// is "name:x,y,widthxheight", and the first monitor takes the server's one
// output. Monitors set by a client last only while it stays connected, so it
// says "ready" and keeps the connection until its stdin closes.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 1;
    Display *dpy = XOpenDisplay(argv[1]);
    if (!dpy)
        return 2;
    const Window root = DefaultRootWindow(dpy);
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res || res->noutput < 1)
        return 3;
    for (int i = 2; i < argc; ++i) {
        char name[64] = {};
        int x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(argv[i], "%63[^:]:%d,%d,%dx%d", name, &x, &y, &w, &h) != 5)
            return 4;
        XRRMonitorInfo *m = XRRAllocateMonitor(dpy, i == 2 ? 1 : 0);
        m->name = XInternAtom(dpy, name, False);
        m->primary = i == 2;
        m->x = x;
        m->y = y;
        m->width = w;
        m->height = h;
        // Physical size in step with 96 dots per inch.
        m->mwidth = w * 254 / 960;
        m->mheight = h * 254 / 960;
        if (i == 2)
            m->outputs[0] = res->outputs[0];
        XRRSetMonitor(dpy, root, m);
        XRRFreeMonitors(m);
    }
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    XRRFreeScreenResources(res);
    XCloseDisplay(dpy);
    return 0;
}
