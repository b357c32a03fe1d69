"""Drives capture.exe on a test desktop: the patterned window, real input, the menus, dialogs."""

import struct
import subprocess
from pathlib import Path

from harness.desktop import DIST, FIXTURES
from harness.probe import Buffer
from harness.window import Window
from wine_session import SCREEN_SIZE, wait_until

CF_DIB = 8
GUI_THREAD_INFO_SIZE = 48
FORM_CLASS = "TfZrCapt"
IMAGE_CLASS = "TZrImage"
PATTERN_CLASS = "ZrPatternWindow"
DIALOG_OK, DIALOG_MESSAGE = 2, 101  # the exception dialog's OK button and message
FIRST_COLUMN_ITEMS = 11  # of the popup menu: MENU, then zoom and the magnifier
MENU = [
    "Save to File",
    "Read File",
    "Reset",
    "Remove cleared area",
    "Print Portrait",
    "Print Landscape",
]


def pattern_colour(x, y):
    """The colour of pixel (x, y) of the patterned window, as (red, green, blue)."""
    return (x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3 + 1) & 0xFF


def image_pixels(path):
    """Width, height and the rows of (red, green, blue) of a picture file, read by ImageMagick."""
    size = subprocess.run(
        ["identify", "-format", "%w %h", str(path)], capture_output=True, text=True, check=True
    ).stdout
    width, height = map(int, size.split())
    data = subprocess.run(
        ["convert", str(path), "-depth", "8", "rgb:-"], capture_output=True, check=True
    ).stdout
    rows = [
        [tuple(data[(y * width + x) * 3 : (y * width + x) * 3 + 3]) for x in range(width)]
        for y in range(height)
    ]
    return width, height, rows


def dib_pixels(dib):
    """The rows of a 24-bit bottom-up device-independent bitmap, as the clipboard holds it."""
    header_size, width, height, _, bits = struct.unpack_from("<IiiHH", dib)
    assert bits == 24
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height):
        start = header_size + (height - 1 - y) * stride
        rows.append([tuple(reversed(dib[start + 3 * x : start + 3 * x + 3])) for x in range(width)])
    return width, height, rows


class Capture:
    def __init__(self, desktop):
        self.desktop = desktop
        self.program = desktop.install(DIST / "capture.exe")
        self.process = desktop.start(self.program)
        self.form = desktop.wait_for_window(FORM_CLASS)

    @property
    def image(self):
        return next(w for w in self.form.descendants() if w.class_name == IMAGE_CLASS)

    def capture_pattern(self, left, top, width, height, shown=None):
        """Shows the patterned window in front and presses PAUSE; returns that window.

        `shown` is the size of the part of the window on the screen, by default all of it."""
        self.desktop.start(FIXTURES / "pattern.exe", left, top, width, height)
        pattern = self.desktop.wait_for_window(PATTERN_CLASS)
        visible_left, visible_top = max(left, 0), max(top, 0)
        shown_width, shown_height = shown or (width, height)
        self.desktop.click(visible_left + shown_width // 2, visible_top + shown_height // 2)
        wait_until(
            lambda: self.desktop.probe.call("user32", "GetForegroundWindow") == pattern.handle,
            "the patterned window in front",
        )
        self.desktop.press("Pause")
        wait_until(
            lambda: f"{shown_width}:{shown_height}" in self.form.title.replace(" ", ""),
            "the capture",
        )
        return pattern

    def pattern_window(self, width):
        """A patterned window of that width, or None."""
        handle = 0
        while handle := self.desktop.probe.call(
            "user32", "FindWindowExA", 0, handle, PATTERN_CLASS, None
        ):
            window = Window(self.desktop.probe, handle)
            left, _, right, _ = window.rect
            if right - left == width:
                return window
        return None

    def drag(self, start, end):
        """Drags with the real pointer between two points of the view."""
        left, top, _, _ = self.image.rect
        (x0, y0), (x1, y1) = start, end
        self.desktop.xdotool("mousemove", left + x0, top + y0, "mousedown", 1)
        for step in (1, 2, 3):
            self.desktop.xdotool(
                "mousemove", left + x0 + (x1 - x0) * step // 3, top + y0 + (y1 - y0) * step // 3
            )
        self.desktop.xdotool("mouseup", 1)
        self.settle()

    def settle(self):
        """Waits until the program has handled what it was sent."""
        self.form.send(0)  # WM_NULL returns once the queue before it is done

    def choose(self, caption):
        """Opens the popup menu over the view and chooses an item of its first column."""
        self.choose_item(MENU.index(caption))

    def open_menu(self):
        """Right-clicks the view; returns its popup menu."""
        left, top, _, _ = self.image.rect
        self.desktop.xdotool("mousemove", left + 5, top + 5, "click", 3)
        return wait_until(lambda: self.desktop.find_window("#32768"), "the popup menu")

    def choose_item(self, index):
        """Clicks an item of the menu's first column."""
        menu = self.open_menu()
        menu_left, menu_top, _, menu_bottom = menu.rect
        # The first column, the taller one, sets the menu's height.
        item_height = (menu_bottom - menu_top) / FIRST_COLUMN_ITEMS
        self.desktop.click(menu_left + 30, menu_top + int((index + 0.5) * item_height))
        wait_until(lambda: not self.desktop.find_window("#32768"), "the menu to close")

    def file_dialog(self, path):
        """Answers the open or save dialog with a file name."""
        dialog = self.desktop.wait_for_dialog()
        wait_until(lambda: self.typing_goes_to(dialog), "the file name box to take the keys")
        self.desktop.type(self.desktop.windows_path(path))
        self.desktop.press("Return")
        wait_until(lambda: not dialog.exists, "the dialog to close")

    def typing_goes_to(self, dialog):
        """Whether the dialog's file name box has the keyboard focus."""
        thread = dialog.thread_id
        info = Buffer(struct.pack("<I", GUI_THREAD_INFO_SIZE) + bytes(GUI_THREAD_INFO_SIZE - 4))
        if not self.desktop.probe.call("user32", "GetGUIThreadInfo", thread, info):
            return False
        focus = Window(self.desktop.probe, info.unpack("4I")[3])
        return (
            focus.handle != 0
            and dialog.user32("IsChild", focus.handle)
            and (focus.class_name.lower() in ("edit", "combobox"))
        )

    def save(self, path):
        self.choose("Save to File")
        self.file_dialog(path)
        wait_until(lambda: Path(path).exists() and Path(path).stat().st_size > 0, f"{path}")
        self.settle()

    def read(self, path):
        self.choose("Read File")
        self.file_dialog(path)

    def message_box(self):
        """The text of the message box that the program shows, which is then closed."""
        box = self.desktop.wait_for_dialog()
        text = box.message
        box.command(1)
        wait_until(lambda: not box.exists, "the box to close")
        return text

    def exception_dialog(self):
        """The message of the exception dialog that a failure brings up, closed then with OK.

        Returns once the handling of the failure is over: until then the program drops the
        clicks and keys that reach it, with a beep, and the handling goes on for a while after
        its dialog has closed. It runs in a thread of its own, the dialog's, which then ends."""
        dialog = self.desktop.wait_for_dialog()
        handling = dialog.thread_id
        # It is laid out, and centred, after it first shows: only then is OK where it stays.
        wait_until(
            lambda: dialog.item(DIALOG_OK).visible
            and abs(sum(dialog.rect[0::2]) // 2 - SCREEN_SIZE[0] // 2) <= 1
            and dialog.painted,  # closed before it painted, it would give way to a message box
            "the laid-out exception dialog",
        )
        text = dialog.item(DIALOG_MESSAGE).text
        self.desktop.click(*dialog.item(DIALOG_OK).centre)
        wait_until(lambda: not dialog.exists, "the exception dialog to close")
        self.desktop.wait_for_thread_end(handling, "the end of the handling")
        # Sent now, this is taken by the pump's last pass or by the program's own loop, and no
        # pass of the pump starts after it.
        self.settle()
        return text

    @property
    def picture_size(self):
        words = self.form.title.split("Wid:Height=")[1].split(":")
        return int(words[0]), int(words[1])
