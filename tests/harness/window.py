"""A window of another process, seen through the probe."""

from dataclasses import dataclass

from harness.probe import Buffer, Probe

WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETTEXT, WM_CLOSE, WM_COMMAND = 0x0D, 0x0E, 0x0C, 0x10, 0x111
GW_HWNDNEXT, GW_CHILD = 2, 5
IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7
DIALOG_CLASS = "#32770"


@dataclass(frozen=True)
class Window:
    probe: Probe
    handle: int

    def user32(self, function, *arguments):
        """Calls a function of user32 that takes the window first."""
        return self.probe.call("user32", function, self.handle, *arguments)

    def send(self, message, wparam=0, lparam=0):
        return self.user32("SendMessageA", message, wparam, lparam)

    def post(self, message, wparam=0, lparam=0):
        self.user32("PostMessageA", message, wparam, lparam)

    @property
    def exists(self):
        return bool(self.user32("IsWindow"))

    @property
    def visible(self):
        return bool(self.user32("IsWindowVisible"))

    @property
    def painted(self):
        """Visible, and nothing of it waits to be painted."""
        return self.visible and not self.user32("GetUpdateRect", 0, 0)

    @property
    def enabled(self):
        return bool(self.user32("IsWindowEnabled"))

    @property
    def thread_id(self):
        """The thread that made the window, and whose messages it gets."""
        return self.user32("GetWindowThreadProcessId", 0)

    @property
    def class_name(self):
        self.user32("GetClassNameA", name := Buffer(64), 64)
        return name.text

    @property
    def title(self):
        """The caption of a top-level window, read without its thread's help."""
        self.user32("GetWindowTextA", title := Buffer(512), 512)
        return title.text

    @property
    def text(self):
        size = self.send(WM_GETTEXTLENGTH) + 1
        self.send(WM_GETTEXT, size, text := Buffer(size))
        return text.text

    def set_text(self, text):
        self.send(WM_SETTEXT, 0, text)

    @property
    def rect(self):
        """Left, top, right and bottom on the screen."""
        self.user32("GetWindowRect", rect := Buffer(16))
        return rect.unpack("4i")

    @property
    def centre(self):
        left, top, right, bottom = self.rect
        return (left + right) // 2, (top + bottom) // 2

    def children(self):
        handle = self.user32("GetWindow", GW_CHILD)
        while handle:
            yield (child := Window(self.probe, handle))
            handle = child.user32("GetWindow", GW_HWNDNEXT)

    def descendants(self):
        for child in self.children():
            yield child
            yield from child.descendants()

    def item(self, control_id):
        return Window(self.probe, self.user32("GetDlgItem", control_id))

    def command(self, control_id):
        """Chooses a dialog's button or a menu item."""
        self.post(WM_COMMAND, control_id)

    @property
    def message(self):
        """The text of a message box."""
        return self.item(0xFFFF).text
