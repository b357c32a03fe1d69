"""Runs 32-bit Windows programs under Wine, and leaves no process behind."""

import contextlib
import fcntl
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build"
TEMPLATE_PREFIX = BUILD / "tools/prefix"
EMULATED_WINE = BUILD / "tools/emulated-wine"
WINE_LIBRARY = Path("/usr/lib/wine")
SCREEN_SIZE = (1280, 1024)
STANDARD_DPI = 96

# Ends the command when the process that started it dies, even by SIGKILL.
TIED_TO_PARENT = ["setpriv", "--pdeathsig", "TERM"]


def wait_until(condition, what, timeout=60):
    """Returns the first true result of condition(); raises TimeoutError at the deadline."""
    deadline = time.monotonic() + timeout
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise TimeoutError(f"gave up waiting for {what} after {timeout} s")
        time.sleep(0.05)
    return result


FIRST_DISPLAY_NUMBER = 100
LAST_DISPLAY_NUMBER = 999
DISPLAY_TRIES = 20


@contextlib.contextmanager
def display_number():
    """Yields a display number that no other display of ours uses until the context ends.

    Servers in different network namespaces could all take the same first free number, as their
    sockets do not meet; but they share /tmp, where the X server keeps its compiled keymap by
    display number, so two of them then spoil each other's keyboard and one fails to start.
    """
    for number in range(FIRST_DISPLAY_NUMBER, LAST_DISPLAY_NUMBER + 1):
        with open(f"/tmp/.zr-display-{number}.lock", "a") as lock:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            except BlockingIOError:
                continue
            yield number
            return
    raise RuntimeError("no free display number")


@contextlib.contextmanager
def virtual_display(size=SCREEN_SIZE):
    """Yields the name of a new X display. Our locks do not see every X server (one started from
    another root, whose /tmp is its own, shares the abstract sockets of its network), so a number
    that is taken all the same is passed over."""
    with contextlib.ExitStack() as taken:
        for _ in range(DISPLAY_TRIES):
            number = taken.enter_context(display_number())
            name = taken.enter_context(_virtual_display(number, size))
            if name:
                yield name
                return
    raise RuntimeError(f"Xvfb did not start on any of {DISPLAY_TRIES} free display numbers")


@contextlib.contextmanager
def _virtual_display(number, size):
    """Yields the display's name, or None when its X server did not start."""
    read_end, write_end = os.pipe()
    # Only the abstract socket: it is private to the network namespace and leaves no file.
    options = f"-displayfd {write_end} -nolisten tcp -nolisten unix -noreset -screen 0".split()
    server = subprocess.Popen(
        [*TIED_TO_PARENT, "Xvfb", f":{number}", *options, "%dx%dx24" % size],
        pass_fds=[write_end],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    try:
        os.close(write_end)
        with open(read_end) as pipe:
            started = pipe.readline().strip()
        yield f":{started}" if started else None
    finally:
        server.terminate()
        server.wait()


class WineSession:
    """A Wine server on one prefix and display. Leaving the context ends all of its programs."""

    def __init__(self, prefix, display, offline=False):
        self.prefix = Path(prefix)
        self.drive_c = self.prefix / "drive_c"
        self.env = {
            name: value
            for name, value in os.environ.items()
            if not (offline and name.lower().endswith("_proxy"))
        }
        self.env.update(
            DISPLAY=display,
            WINEPREFIX=str(self.prefix),
            WINEARCH="win32",
            WINEDEBUG=os.environ.get("WINEDEBUG", "-all"),
            # Without the last one a crash waits for a debugger for ever.
            WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d",
        )
        self.loader = [str(WINE_LIBRARY / "wine")]
        if EMULATED_WINE.exists():
            tree = EMULATED_WINE.resolve()
            self.loader = [f"{tree}/usr/lib/wine/wine-preloader", f"{tree}/usr/lib/wine/wine"]
            self.env.update(WINELOADERNOEXEC="1", LD_PRELOAD=f"{tree}/shim/$LIB/traps.so")

    def __enter__(self):
        self._server_folder = tempfile.TemporaryDirectory(prefix="server-")
        self.env["TMPDIR"] = self._server_folder.name
        self._server = subprocess.Popen(
            [*TIED_TO_PARENT, WINE_LIBRARY / "wineserver64", "--foreground", "--persistent"],
            env=self.env,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        try:
            wait_until(self._server_listens, "the Wine server")
            # The services that the first program starts keep its output open for good.
            self.run_quietly("cmd", "/c", "exit")
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *_):
        # Programs end when their server does.
        subprocess.run([WINE_LIBRARY / "wineserver64", "--kill"], env=self.env, check=False)
        self._server.wait()
        self._server_folder.cleanup()

    def _server_listens(self):
        status = self.prefix.stat()
        name = f"server-{status.st_dev:x}-{status.st_ino:x}/socket"
        folders = [Path(f"/run/user/{os.getuid()}/wine"), Path(f"/tmp/.wine-{os.getuid()}")]
        folders += Path(self._server_folder.name).iterdir()
        return any(os.path.exists(folder / name) for folder in folders)

    def start(self, program, *arguments, env=None, **popen_options):
        """Starts a program and returns its subprocess.Popen; `env` adds to the environment."""
        command = [*self.loader, str(program), *map(str, arguments)]
        return subprocess.Popen(command, env={**self.env, **(env or {})}, **popen_options)

    def run_quietly(self, *command):
        null = subprocess.DEVNULL
        if self.start(*command, stdin=null, stdout=null, stderr=null).wait():
            raise RuntimeError(f"Wine could not run {' '.join(command)}")


def copy_template(prefix):
    shutil.copytree(TEMPLATE_PREFIX, prefix, symlinks=True)


@contextlib.contextmanager
def throwaway_session(display=None, size=SCREEN_SIZE, dpi=STANDARD_DPI):
    """Yields a WineSession on a fresh prefix; without a display, on a desktop of its own. The
    screen has `dpi` pixels to the inch, as the user's display settings would set it."""
    with contextlib.ExitStack() as stack:
        prefix = Path(stack.enter_context(tempfile.TemporaryDirectory(prefix="prefix-"))) / "wine"
        copy_template(prefix)
        if dpi != STANDARD_DPI:
            set_screen_dpi(prefix, dpi)
        if not display:
            display = stack.enter_context(virtual_display(size))
            use_virtual_desktop(prefix, size)
        yield stack.enter_context(WineSession(prefix, display, offline=True))


def use_virtual_desktop(prefix, size):
    """Gives a bare X server what a window manager would: frames, a taskbar and a tray."""
    with open(prefix / "user.reg", "a") as registry:
        registry.write('\n[Software\\\\Wine\\\\Explorer]\n"Desktop"="shell"\n')
        registry.write('\n[Software\\\\Wine\\\\Explorer\\\\Desktops]\n"shell"="%dx%d"\n' % size)


def set_screen_dpi(prefix, dpi):
    """Wine reads the screen's pixels to the inch once, when its server starts."""
    with open(prefix / "user.reg", "a") as registry:
        registry.write('\n[Control Panel\\\\Desktop]\n"LogPixels"=dword:%08x\n' % dpi)
