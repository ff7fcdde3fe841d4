#!/usr/bin/python3
"""The game as a screen reader meets it: Orvgame on an X server of the
test's own, with a private session bus and the AT-SPI accessibility bus,
read through pyatspi, the client screen readers use.

Exit status: 0 passed, 1 failed, 77 skipped (the accessibility stack cannot
start on this machine: a program or the pyatspi module is missing).

Usage: atspi_game.py --game PATH/Orvgame --resgen PATH/orv_resgen
"""

import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77
TITLE = "Orvanta"  # the game's name, not its old caption
DESIGN = (800, 600)
SCREEN = (1024, 768)
# The window the game opens in: not the design size, so every place and
# size the game reports has to be scaled (920 / 800 = 1.15).
WINDOW_PLACE = (40, 30, 920, 690)
TWIPS_PER_PIXEL = 15
DEADLINE_SECONDS = 50


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- The stack: Xvfb, window manager, session bus, accessibility bus --------

class Stack:
    """Processes of the test's own, each in a process group of its own,
    ended by their ids when the test ends."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.env = dict(os.environ)

    def _start(self, args, log_name=None, **kwargs):
        log = open(os.path.join(self.folder, log_name or os.path.basename(args[0]) + ".log"), "wb")
        try:
            p = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                 stderr=subprocess.STDOUT, start_new_session=True, **kwargs)
        finally:
            log.close()
        self.processes.append(p)
        return p

    def _read_line_from(self, args, what, timeout=10):
        """Starts a program that writes one line (its display, its address)
        to the file descriptor it is given, and returns that line."""
        r, w = os.pipe()
        try:
            self._start([a.replace("{fd}", str(w)) for a in args], pass_fds=(w,))
        finally:
            os.close(w)
        data = b""
        end = time.monotonic() + timeout
        with os.fdopen(r, "rb", buffering=0) as pipe:
            while not data.endswith(b"\n") and time.monotonic() < end:
                ready, _, _ = select.select([pipe], [], [], max(0.0, end - time.monotonic()))
                if not ready:
                    break
                chunk = pipe.read(256)
                if not chunk:
                    break
                data += chunk
        line = data.decode().strip()
        if not line:
            raise Skip(what + " did not start")
        return line

    def start(self):
        for program in ("Xvfb", "dbus-daemon"):
            if not shutil.which(program):
                raise Skip(program + " is missing (tools/deps.sh installs it)")
        launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2-core/at-spi-bus-launcher") if os.access(p, os.X_OK)), None)
        if not launcher:
            raise Skip("at-spi-bus-launcher is missing (at-spi2-core; tools/deps.sh installs it)")

        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        # Xvfb takes a free display and names it once it takes clients.
        display = self._read_line_from(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"], "Xvfb")
        self.env["DISPLAY"] = ":" + display
        address = self._read_line_from(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"], "The session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._start([launcher, "--launch-immediately"])
        if shutil.which("openbox"):
            self._start(["openbox", "--sm-disable"])
        # This process is the screen reader: the same bus, the same display.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = self.env[key]

    def start_game(self, game, home, config):
        env = self.env
        env.update({
            "ORVANTA_HOME": home,
            "XDG_CONFIG_HOME": config,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_QPA_PLATFORM": "xcb",
            "SDL_AUDIODRIVER": "dummy",
        })
        return self._start([game], "game.log")

    def stop(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in reversed(self.processes):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()


# --- The program folder and settings ---------------------------------------

def read_ini(path):
    """Sections of an INI text file, keys in lower case."""
    sections, current = {}, None
    with open(path, encoding="cp1252") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1].lower(), {})
            elif "=" in line and current is not None:
                key, value = line.split("=", 1)
                current[key.strip().lower()] = value
    return sections


def prepare_folders(folder, resgen):
    home = os.path.join(folder, "home")
    config = os.path.join(folder, "config")
    # The default set and the default skin, as a build's program folder has them.
    subprocess.run([resgen, home], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), timeout=30)
    os.makedirs(os.path.join(config, "Orvanta"))
    with open(os.path.join(config, "Orvanta", "Orvanta.ini"), "w") as f:
        # Past the first-run notice and the display chooser, in a window.
        f.write("[Options]\nFirstUseBeta2=False\n\n[Screen]\nKeep=Window\nWindowPlace=%d,%d,%d,%d\n" % WINDOW_PLACE)
    return home, config


# --- Reading the tree ----------------------------------------------------------

def import_pyatspi():
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        import pyatspi
    except (ImportError, ValueError) as e:
        raise Skip("pyatspi is missing (python3-pyatspi; tools/deps.sh installs it): %s" % e)
    # Every read asks the program: names and states change while it runs.
    Atspi.set_timeout(5000, 15000)
    return pyatspi, Atspi


class Reader:
    def __init__(self, pyatspi, atspi):
        self.pyatspi = pyatspi
        self.atspi = atspi
        self.end = time.monotonic() + DEADLINE_SECONDS

    def wait_for(self, find, what, timeout=20):
        """Polls find() until it gives something, within the timeout and
        the whole test's deadline."""
        end = min(time.monotonic() + timeout, self.end)
        last_error = None
        while True:
            try:
                found = find()
                if found:
                    return found
            except Exception as e:  # the program may be busy or changing its tree
                last_error = e
            if time.monotonic() >= end:
                raise Failure("Timed out waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))
            time.sleep(0.1)

    def application(self, pid):
        desktop = self.pyatspi.Registry.getDesktop(0)
        desktop.set_cache_mask(self.atspi.Cache.NONE)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                app.set_cache_mask(self.atspi.Cache.NONE)
                return app
        return None

    def showing(self, acc):
        return acc.getState().contains(self.pyatspi.STATE_SHOWING)

    def children(self, acc):
        return [c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]

    def descendants(self, acc, showing_only=True):
        """Every descendant, depth first; below a hidden one nothing shows."""
        for child in self.children(acc):
            if showing_only and not self.showing(child):
                continue
            yield child
            yield from self.descendants(child, showing_only)

    def find_all(self, root, name=None, roles=None, name_prefix=None, showing_only=True):
        found = []
        for acc in self.descendants(root, showing_only):
            if roles is not None and acc.getRole() not in roles:
                continue
            if name is not None and acc.name != name:
                continue
            if name_prefix is not None and not (acc.name or "").startswith(name_prefix):
                continue
            found.append(acc)
        return found

    def wait_for_control(self, root, name, roles=None, timeout=20):
        return self.wait_for(lambda: next(iter(self.find_all(root, name=name, roles=roles)), None),
                             "a showing control named %r" % name, timeout)

    def actions(self, acc):
        try:
            action = acc.queryAction()
        except NotImplementedError:
            return []
        return [action.getName(i) for i in range(action.nActions)]

    def press(self, acc):
        """Does the control's press (or click, or activate) action, as a
        screen reader's user does."""
        names = self.actions(acc)
        for i, n in enumerate(names):
            if n.lower() in ("press", "click", "activate"):
                check(acc.queryAction().doAction(i), "%r refused its %r action" % (acc.name, n))
                return
        raise Failure("%r has no press action, only %s" % (acc.name, names))

    def extents(self, acc):
        e = acc.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)


def near(a, b, slack=1):
    return all(abs(x - y) <= slack for x, y in zip(a, b))


def drawn(area, design_rect):
    """Where a rectangle of the 800 x 600 design is drawn in the window's
    content area, the design area scaled to fit and centred."""
    x, y, w, h = area
    scale = min(w / DESIGN[0], h / DESIGN[1])
    left = x + (w - DESIGN[0] * scale) / 2
    top = y + (h - DESIGN[1] * scale) / 2
    dx, dy, dw, dh = design_rect
    l, t = round(left + dx * scale), round(top + dy * scale)
    r, b = round(left + (dx + dw) * scale), round(top + (dy + dh) * scale)
    return (l, t, r - l, b - t)


# --- The test ------------------------------------------------------------------

def read_the_window(reader, pid, home):
    app = reader.wait_for(lambda: reader.application(pid), "the game on the accessibility bus", timeout=30)
    check(app.getRole() == reader.pyatspi.ROLE_APPLICATION, "the game's root is no application")
    window_roles = (reader.pyatspi.ROLE_FRAME, reader.pyatspi.ROLE_WINDOW)

    def the_window():
        shown = [c for c in reader.children(app) if reader.showing(c)]
        windows = [c for c in shown if c.getRole() in window_roles and c.name == TITLE]
        return windows[0] if len(windows) == 1 and reader.find_all(windows[0], showing_only=True) else None
    frame = reader.wait_for(the_window, "one showing window named %r with controls" % TITLE, timeout=30)

    # One window, not the window and the hidden window it shows besides.
    for c in reader.children(app):
        if c != frame:
            check(not reader.showing(c), "a second showing top-level object %r (%s)" % (c.name, c.getRoleName()))

    # The window holds the game's screen, drawn scaled in its middle.
    frame_box = reader.extents(frame)
    check(frame_box[2] > 0 and frame_box[3] > 0, "the window has no size: %s" % (frame_box,))
    containers = reader.children(frame)
    check(len(containers) == 1, "the window holds %d objects, not the one screen" % len(containers))
    screen_box = reader.extents(containers[0])
    expected = drawn(frame_box, (0, 0) + DESIGN)
    check(near(screen_box, expected), "the screen is reported at %s, drawn at %s" % (screen_box, expected))

    # The question box, where the skin places it, at its drawn size.
    skin = read_ini(os.path.join(home, "skin", "default.osf"))["question"]
    design = tuple(int(skin[k]) // TWIPS_PER_PIXEL for k in ("left", "top", "width", "height"))
    expected = drawn(frame_box, design)
    questions = reader.find_all(frame, name="Welcome to Orvanta", roles=(reader.pyatspi.ROLE_LABEL,))
    check(questions, "no showing label \"Welcome to Orvanta\"")
    boxes = [reader.extents(q) for q in questions]
    best = min(boxes, key=lambda b: abs(b[0] - expected[0]) + abs(b[1] - expected[1]))
    check(near(best, expected), "the question is reported at %s, drawn at %s" % (best, expected))
    # Up from the question, the screen and then the window.
    up = questions[boxes.index(best)]
    for _ in range(10):
        up = up.parent
        if up is None or up == frame:
            break
    check(up == frame, "the question's parents do not lead to the window")

    # Whatever does more than take the focus says what it does.
    for acc in reader.descendants(frame):
        acts = [a for a in reader.actions(acc) if a.lower() != "setfocus"]
        check(not acts or acc.name, "a nameless %s with the actions %s" % (acc.getRoleName(), acts))
    return frame


def play_a_whole_game(reader, frame, home, pid):
    """From the welcome screen to the winner's panel, fifteen questions,
    through the accessible actions alone."""
    questions = {s["question"]: s for n, s in read_ini(os.path.join(home, "Default.oqf")).items()
                 if n.isdigit() and "question" in s}
    reader.press(reader.wait_for_control(frame, "Goto Game"))
    last = None
    for level in range(1, 16):
        def asked():
            for acc in reader.find_all(frame, roles=(reader.pyatspi.ROLE_LABEL,)):
                if acc.name in questions and acc.name != last:
                    return questions[acc.name]
            return None
        section = reader.wait_for(asked, "question %d of the set" % level)
        last = section["question"]
        letter = next(k for k in "abcd" if section[k] == section["correct"])
        answers = {}
        for k in "abcd":
            name = "%s: %s" % (k.upper(), section[k])
            answers[k] = reader.wait_for_control(frame, name)
            check(reader.actions(answers[k]), "the answer %r has no action" % name)
        reader.press(answers[letter])
        reader.press(reader.wait_for_control(frame, "Final answer: yes"))
        if level < 15:
            reader.wait_for_control(frame, "You got it!")
            if level == 1:
                check_the_screen(reader, frame)
            reader.press(reader.wait_for_control(frame, "Next Question"))

    # The winner, after the score record when it shows one: its OK is a
    # button of a window of its own.
    app = reader.application(pid)

    def winner_or_record():
        if reader.find_all(frame, name="Congratulations you are a winner!"):
            return "winner"
        for window in reader.children(app):
            if window != frame and reader.showing(window):
                ok = reader.find_all(window, name="OK")
                if ok:
                    reader.press(ok[0])
                    return None
        return None
    reader.wait_for(winner_or_record, "the winner's panel")


def check_the_screen(reader, frame):
    # Every control of the screen now says what it is.
    for acc in reader.descendants(frame):
        if reader.actions(acc):
            check(acc.name, "a nameless %s with the actions %s" % (acc.getRoleName(), reader.actions(acc)))
    # The money ladder is a list of the fifteen amounts, one of them current.
    ladders = [l for l in reader.find_all(frame, roles=(reader.pyatspi.ROLE_LIST,))
               if any((i.name or "").endswith("$1,000,000") for i in reader.children(l))]
    check(len(ladders) == 1, "%d money ladders" % len(ladders))
    rows = reader.children(ladders[0])
    check(len(rows) == 15, "the ladder has %d rows" % len(rows))
    selected = [r.name for r in rows if r.getState().contains(reader.pyatspi.STATE_SELECTED)]
    check(len(selected) == 1, "the ladder's current rows: %s" % selected)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--resgen", required=True)
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="orv-atspi-")
    stack = Stack(folder)
    game = None
    failed = True
    try:
        home, config = prepare_folders(folder, args.resgen)
        stack.start()
        pyatspi, atspi = import_pyatspi()
        reader = Reader(pyatspi, atspi)
        game = stack.start_game(args.game, home, config)
        frame = read_the_window(reader, game.pid, home)
        play_a_whole_game(reader, frame, home, game.pid)
        print("PASS: the game's window and controls read through AT-SPI, and a whole game played through its actions")
        failed = False
        return 0
    except Skip as e:
        print("SKIP: %s" % e)
        failed = False
        return SKIP
    except Failure as e:
        print("FAIL: %s" % e)
        return 1
    except Exception:
        traceback.print_exc()
        return 1
    finally:
        if game is not None and game.poll() is not None:
            print("The game ended with status %s" % game.returncode)
        stack.stop()
        log = os.path.join(folder, "game.log")
        if failed and os.path.exists(log) and os.path.getsize(log):
            print("--- the game's output, last lines:")
            with open(log, errors="replace") as f:
                sys.stdout.write("".join(f.readlines()[-40:]))
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
