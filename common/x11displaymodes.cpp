// Xlib and RandR only: this file includes no Qt header.
#include "x11displaymodes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>

namespace orv {
namespace {

// Xlib reports protocol errors through one process-wide handler; while a
// request of ours runs, errors are counted here instead of ending the program.
int g_trappedErrors = 0;
// Counts the error and returns 0, so Xlib carries on instead of exiting.
int trapError(Display *, XErrorEvent *)
{
    ++g_trappedErrors;
    return 0;
}

// Catches the X errors of the requests made while it lives, then puts back the previous handler.
// Only one trap may live at a time, because the counter is shared.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display *dpy) : m_dpy(dpy)
    {
        // Syncs first so that errors from earlier requests arrive before the counter is reset and
        // are not blamed on ours.
        XSync(m_dpy, False);
        g_trappedErrors = 0;
        m_previous = XSetErrorHandler(trapError);
    }
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    // Waits for the server's answers to everything sent so far.
    bool failed()
    {
        // Errors arrive asynchronously, so this waits for the server's replies before counting.
        XSync(m_dpy, False);
        return g_trappedErrors != 0;
    }

private:
    Display *m_dpy;
    int (*m_previous)(Display *, XErrorEvent *) = nullptr;
};

// Owns one XRRScreenResources and frees it once. It cannot be copied, and a null pointer is
// allowed.
struct Resources
{
    explicit Resources(XRRScreenResources *r) : res(r) {}
    ~Resources()
    {
        if (res)
            XRRFreeScreenResources(res);
    }
    Resources(const Resources &) = delete;
    Resources &operator=(const Resources &) = delete;
    XRRScreenResources *res;
};

// One CRTC's setting: its mode, its position, its rotation and the outputs it drives.
struct CrtcConfig
{
    RRMode mode = None;
    int x = 0;
    int y = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
    unsigned width = 0;
    unsigned height = 0;
    bool operator==(const CrtcConfig &o) const
    {
        // Width and height are left out of the comparison because they follow from the mode and
        // the rotation. The outputs must match in order as well as in content.
        return mode == o.mode && x == o.x && y == o.y && rotation == o.rotation && outputs == o.outputs;
    }
};

// The root window's size in pixels and its physical size in millimetres.
struct ScreenSize
{
    int width = 0;
    int height = 0;
    int mmWidth = 0;
    int mmHeight = 0;
};

// Refresh in whole hertz: the dot clock over the pixels of one frame.
int refreshOf(const XRRModeInfo &m)
{
    // Double scan draws each line twice, so the frame takes twice the lines. Interlace draws half
    // the lines per field.
    double vTotal = m.vTotal;
    if (m.modeFlags & RR_DoubleScan)
        vTotal *= 2;
    if (m.modeFlags & RR_Interlace)
        vTotal /= 2;
    if (m.hTotal == 0 || vTotal <= 0)
        return 0;
    // For example, a dot clock of 148500000 with an hTotal of 2200 and a vTotal of 1125 gives 60.
    // An interlaced mode with a dot clock of 74250000 and the same totals gives 74250000 / (2200 ×
    // 562.5) = 60.
    return int(std::lround(double(m.dotClock) / (double(m.hTotal) * vTotal)));
}

// Changes the mode of a single CRTC through RandR. The configuration found by open() is restored
// on destruction, but only if a change was attempted.
class X11DisplayModes final : public DisplayModeBackend
{
public:
    // current13 means RandR 1.3 or later is present. That makes XRRGetOutputPrimary and
    // XRRGetScreenResourcesCurrent usable; the latter returns the server's cached configuration
    // without probing the outputs.
    X11DisplayModes(Display *dpy, bool current13) : m_dpy(dpy), m_current13(current13)
    {
        m_root = DefaultRootWindow(m_dpy);
        m_depth = DefaultDepth(m_dpy, DefaultScreen(m_dpy));
    }
    ~X11DisplayModes() override
    {
        // Must run before XCloseDisplay because it needs the connection.
        restoreStartup();
        XCloseDisplay(m_dpy);
    }

    // Finds the primary output (or the first one in use) and records the
    // configuration to come back to.
    bool open(std::string *whyNot)
    {
        Resources r(resources());
        if (!r.res) {
            *whyNot = "no screen resources";
            return false;
        }
        RROutput primary = m_current13 ? XRRGetOutputPrimary(m_dpy, m_root) : None;
        // Pass 0 takes only the primary output, or any output when there is no primary. Pass 1
        // runs only if nothing was found, for example when the primary output has no CRTC.
        for (int pass = 0; pass < 2 && m_output == None; ++pass) {
            for (int i = 0; i < r.res->noutput && m_output == None; ++i) {
                const RROutput out = r.res->outputs[i];
                if (pass == 0 && primary != None && out != primary)
                    continue;
                XRROutputInfo *info = XRRGetOutputInfo(m_dpy, r.res, out);
                // An output counts as in use if it has a CRTC and is not reported as disconnected;
                // an unknown connection state is accepted.
                if (info && info->crtc != None && info->connection != RR_Disconnected) {
                    m_output = out;
                    m_crtc = info->crtc;
                    // RandR's output name is not NUL-terminated, so the name is copied by its
                    // length.
                    m_outputName.assign(info->name, size_t(info->nameLen));
                }
                if (info)
                    XRRFreeOutputInfo(info);
            }
        }
        if (m_output == None) {
            *whyNot = "no output in use";
            return false;
        }
        // At this point m_startScreen is still zero, so screenSize takes the millimetres from Xlib
        // unscaled.
        m_startCrtc = crtcConfig(r.res);
        m_startScreen = screenSize();
        return true;
    }

    std::vector<DisplayMode> modes() override
    {
        std::vector<DisplayMode> list;
        for (const XRRModeInfo &m : outputModes())
            list.push_back({m_depth, int(m.width), int(m.height), refreshOf(m)});
        return list;
    }

    DisplayMode current() override
    {
        Resources r(resources());
        const CrtcConfig c = r.res ? crtcConfig(r.res) : CrtcConfig();
        // When the CRTC is off or cannot be read, the root window's size is reported instead.
        // Refresh is always reported as 0.
        if (c.mode != None)
            return {m_depth, int(c.width), int(c.height), 0};
        const ScreenSize s = screenSize();
        return {m_depth, s.width, s.height, 0};
    }

    int change(const DisplayMode &mode) override
    {
        // The depth cannot be changed, so any other bits per pixel is refused.
        if (mode.bitsPerPel != m_depth)
            return DispChangeBadMode;
        RRMode wanted = None;
        for (const XRRModeInfo &m : outputModes()) {
            // Takes the first mode of the output with the same width and height. The refresh rate
            // asked for is not compared.
            if (int(m.width) == mode.width && int(m.height) == mode.height) {
                wanted = m.id;
                break;
            }
        }
        if (wanted == None)
            return DispChangeBadMode;

        Resources r(resources());
        if (!r.res)
            return DispChangeFailed;
        const CrtcConfig before = crtcConfig(r.res);
        const ScreenSize beforeSize = screenSize();
        CrtcConfig next;
        next.mode = wanted;
        next.x = 0;
        next.y = 0;
        next.rotation = RR_Rotate_0;
        // Keeps the outputs cloned on this CRTC. If the CRTC was off, only our output is used.
        next.outputs = before.outputs.empty() ? std::vector<RROutput>{m_output} : before.outputs;
        // Other monitors keep their place: the screen still has to hold them.
        ScreenSize size{mode.width, mode.height, 0, 0};
        // Grows the screen to cover every other active CRTC. For example, a monitor at x = 1920
        // that is 1280 × 1024 with a new mode of 1024 × 768 gives a 3200 × 1024 screen.
        for (int i = 0; i < r.res->ncrtc; ++i) {
            if (r.res->crtcs[i] == m_crtc)
                continue;
            if (XRRCrtcInfo *other = XRRGetCrtcInfo(m_dpy, r.res, r.res->crtcs[i])) {
                if (other->mode != None) {
                    size.width = std::max(size.width, other->x + int(other->width));
                    size.height = std::max(size.height, other->y + int(other->height));
                }
                XRRFreeCrtcInfo(other);
            }
        }
        // Nothing differs, so the server is not touched and m_touched stays false.
        if (next == before && size.width == beforeSize.width && size.height == beforeSize.height)
            return DispChangeSuccessful;
        // Keep the physical size in step so the dots per inch stay as they were.
        if (m_startScreen.width > 0 && m_startScreen.height > 0) {
            // For example, if the start was 1920 px across 510 mm, a width of 1280 gives 340 mm.
            size.mmWidth = int(std::lround(double(m_startScreen.mmWidth) * size.width / m_startScreen.width));
            size.mmHeight = int(std::lround(double(m_startScreen.mmHeight) * size.height / m_startScreen.height));
        }
        // Set before applying, so restoreStartup runs even when only part of the switch took
        // effect.
        m_touched = true;
        if (apply(r.res, next, size))
            return DispChangeSuccessful;
        // Leave the display as it was rather than half switched.
        Resources again(resources());
        // Fresh resources are fetched for the restore. Whether the restore itself succeeds is not
        // checked; the change still reports failure.
        if (again.res)
            apply(again.res, before, beforeSize);
        return DispChangeFailed;
    }

    void restoreStartup() override
    {
        if (!m_touched)
            return;
        Resources r(resources());
        if (!r.res)
            return;
        const ScreenSize now = screenSize();
        // The display is already back to the start, so there is nothing to undo.
        if (crtcConfig(r.res) == m_startCrtc && now.width == m_startScreen.width && now.height == m_startScreen.height)
            return;
        apply(r.res, m_startCrtc, m_startScreen);
    }

    bool scalesDesignArea() const override { return false; }
    std::string outputName() const override { return m_outputName; }

private:
    XRRScreenResources *resources()
    {
        // Each call fetches new resources, which the caller must free; the Resources wrapper does
        // this.
        return m_current13 ? XRRGetScreenResourcesCurrent(m_dpy, m_root) : XRRGetScreenResources(m_dpy, m_root);
    }

    std::vector<XRRModeInfo> outputModes()
    {
        std::vector<XRRModeInfo> list;
        Resources r(resources());
        if (!r.res)
            return list;
        XRROutputInfo *info = XRRGetOutputInfo(m_dpy, r.res, m_output);
        if (!info)
            return list;
        for (int i = 0; i < info->nmode; ++i) {
            for (int j = 0; j < r.res->nmode; ++j) {
                // Looks up the output's mode ids in the resources' mode table.
                if (r.res->modes[j].id == info->modes[i]) {
                    XRRModeInfo m = r.res->modes[j];
                    m.name = nullptr; // points into the freed resources
                    list.push_back(m);
                    break;
                }
            }
        }
        XRRFreeOutputInfo(info);
        return list;
    }

    CrtcConfig crtcConfig(XRRScreenResources *res)
    {
        CrtcConfig c;
        XRRCrtcInfo *info = XRRGetCrtcInfo(m_dpy, res, m_crtc);
        // On failure this returns a config with mode None, which current() treats as an unused
        // CRTC.
        if (!info)
            return c;
        c.mode = info->mode;
        c.x = info->x;
        c.y = info->y;
        c.rotation = info->rotation;
        c.outputs.assign(info->outputs, info->outputs + info->noutput);
        c.width = info->width;
        c.height = info->height;
        XRRFreeCrtcInfo(info);
        return c;
    }

    ScreenSize screenSize()
    {
        // Xlib's own screen record only follows RandR after an event
        // update, so ask the server for the root window's size instead.
        ScreenSize s;
        XWindowAttributes a;
        if (XGetWindowAttributes(m_dpy, m_root, &a)) {
            s.width = a.width;
            s.height = a.height;
        }
        const int screen = DefaultScreen(m_dpy);
        // Millimetres are read from Xlib only before open() records the start. After that, the
        // start's millimetres are scaled by the current pixel size, as change() does.
        s.mmWidth = m_startScreen.mmWidth ? m_startScreen.mmWidth : DisplayWidthMM(m_dpy, screen);
        s.mmHeight = m_startScreen.mmHeight ? m_startScreen.mmHeight : DisplayHeightMM(m_dpy, screen);
        if (m_startScreen.width > 0 && s.width != m_startScreen.width)
            s.mmWidth = int(std::lround(double(m_startScreen.mmWidth) * s.width / m_startScreen.width));
        if (m_startScreen.height > 0 && s.height != m_startScreen.height)
            s.mmHeight = int(std::lround(double(m_startScreen.mmHeight) * s.height / m_startScreen.height));
        return s;
    }

    // The switch as one step for other clients: with the server grabbed,
    // switch the CRTC off, size the screen, and switch it on in the mode.
    bool apply(XRRScreenResources *res, const CrtcConfig &c, const ScreenSize &size)
    {
        ErrorTrap trap(m_dpy);
        // The grab keeps other clients from acting on the in-between state. The CRTC is switched
        // off first because RandR refuses a screen size that does not contain an enabled CRTC.
        XGrabServer(m_dpy);
        bool ok = XRRSetCrtcConfig(m_dpy, res, m_crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0)
                  == RRSetConfigSuccess;
        if (ok) {
            // XRRSetScreenSize returns nothing useful, so any error it causes reaches the trap
            // instead. A physical size of 0 mm is raised to 1.
            XRRSetScreenSize(m_dpy, m_root, size.width, size.height, std::max(size.mmWidth, 1),
                             std::max(size.mmHeight, 1));
            // The outputs are copied because XRRSetCrtcConfig takes a non-const pointer.
            std::vector<RROutput> outputs = c.outputs;
            ok = XRRSetCrtcConfig(m_dpy, res, m_crtc, CurrentTime, c.x, c.y, c.mode, c.rotation, outputs.data(),
                                  int(outputs.size()))
                 == RRSetConfigSuccess;
        }
        XUngrabServer(m_dpy);
        // failed() is evaluated before the trap's destructor puts back the old handler, so errors
        // from the whole sequence are counted.
        return !trap.failed() && ok;
    }

    Display *m_dpy;
    bool m_current13;
    Window m_root = None;
    int m_depth = 0;
    RROutput m_output = None;
    RRCrtc m_crtc = None;
    std::string m_outputName;
    CrtcConfig m_startCrtc;
    ScreenSize m_startScreen;
    bool m_touched = false;
};

} // namespace

// Opens its own connection to the X display. RandR 1.2 or later is required. On failure it returns
// null and gives the reason through whyNot.
std::unique_ptr<DisplayModeBackend> openX11DisplayModes(const char *displayName, std::string *whyNot)
{
    std::string ignored;
    // whyNot may be null, in which case the reasons go to a local string.
    std::string &why = whyNot ? *whyNot : ignored;
    Display *dpy = XOpenDisplay(displayName);
    if (!dpy) {
        why = "cannot open the X display";
        return nullptr;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(dpy, &eventBase, &errorBase) || !XRRQueryVersion(dpy, &major, &minor)
        || major < 1 || (major == 1 && minor < 2)) {
        why = "the X server lacks RandR 1.2";
        XCloseDisplay(dpy);
        return nullptr;
    }
    // RandR 1.3 or later, for example version 1.3 or 2.0, turns on the current-resources and
    // primary-output calls.
    auto backend = std::make_unique<X11DisplayModes>(dpy, major > 1 || minor >= 3);
    if (!backend->open(&why))
        return nullptr; // its destructor closes the connection
    return backend;
}

} // namespace orv
