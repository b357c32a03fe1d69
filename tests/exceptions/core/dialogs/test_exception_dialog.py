"""The exception dialog of a sample report, driven with real clicks, and the screenshot."""

import os
from pathlib import Path

import pytest

from harness.desktop import FIXTURES
from wine_session import wait_until

TCM_GETITEMCOUNT, TCM_GETCURSEL = 0x1304, 0x130B
LVM_GETITEMCOUNT = 0x1004
BM_GETCHECK = 0xF0
ID_OK, ID_TERMINATE, ID_DETAILS, ID_MESSAGE, ID_TABS, ID_COPY = 2, 3, 4, 101, 1000, 5000
ID_PAGE_VIEW = 103
CAPTION = "Error."
# Where a look's screenshots go to be looked at; a temporary folder otherwise.
SHOTS = os.environ.get("DIALOG_SHOTS")


class Dialog:
    def __init__(self, desktop, *arguments):
        self.desktop = desktop
        self.program = desktop.install(FIXTURES / "report_dialog.exe")
        self.process = desktop.start(self.program, *arguments)
        self.window = desktop.wait_for_dialog()
        wait_until(lambda: self.item(ID_OK).visible, "the laid-out dialog")

    @property
    def choice(self):
        path = self.program.parent / "choice.txt"
        return path.read_text().split() if path.exists() else None

    def item(self, control_id):
        return self.window.item(control_id)

    def click_item(self, control_id):
        self.desktop.click(*self.item(control_id).centre)

    def tabs(self):
        return self.item(ID_TABS)

    def page_view(self):
        """The view of the page shown in the tab control."""
        pages = [w for w in self.tabs().children() if w.visible]
        assert len(pages) == 1
        return pages[0].item(ID_PAGE_VIEW)


def select_tab(dialog, index):
    """Clicks the first tab, and walks on from there with the arrow key, as a user may."""
    left, top, _, _ = dialog.tabs().rect
    dialog.desktop.click(left + 20, top + 10)
    for _ in range(index):
        dialog.desktop.xdotool("key", "Right")


def shoot(desktop, tmp_path, name, window):
    folder = Path(SHOTS) if SHOTS else tmp_path
    folder.mkdir(parents=True, exist_ok=True)
    return desktop.screenshot(folder / f"{name}.png", window.rect)


@pytest.mark.parametrize("look", ["system", "own"])
def test_details_every_tab_a_group_sign_and_copy(desktop, tmp_path, look):
    dialog = Dialog(desktop, *(["own"] if look == "own" else []))
    shoot(desktop, tmp_path, f"{look}_compact", dialog.window)
    assert "Bitmap image is not valid." in dialog.item(ID_MESSAGE).text
    assert not dialog.tabs().visible

    dialog.click_item(ID_DETAILS)
    wait_until(lambda: dialog.tabs().visible, "the details")
    assert dialog.tabs().send(TCM_GETITEMCOUNT) == 5
    for index, name in enumerate(["general", "stack", "modules"]):
        select_tab(dialog, index)
        wait_until(lambda: dialog.tabs().send(TCM_GETCURSEL) == index, f"tab {name}")
        wait_until(lambda: len([w for w in dialog.tabs().children() if w.visible]) == 1, "the page")
        shoot(desktop, tmp_path, f"{look}_{name}", dialog.window)
        if name == "stack":
            view = dialog.page_view()
            rows = view.send(LVM_GETITEMCOUNT)
            assert rows == 8  # two groups, a separator, five entries
            left, top, _, _ = view.rect
            header_bottom = top + 22
            # The sign of the first group, at the item's left edge.
            desktop.click(left + 2 + 7, header_bottom + 7)
            wait_until(lambda: view.send(LVM_GETITEMCOUNT) == 5, "the first group to close")
            shoot(desktop, tmp_path, f"{look}_stack_closed", dialog.window)
            desktop.click(left + 2 + 7, header_bottom + 7)
            wait_until(lambda: view.send(LVM_GETITEMCOUNT) == rows, "the group to open")

    dialog.click_item(ID_COPY)
    wait_until(lambda: dialog.item(ID_COPY).send(BM_GETCHECK) == 1, "the copy check box")
    dialog.click_item(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
    assert "copy=1" in dialog.choice and "terminate=0" in dialog.choice
    assert "1.5 Message : Bitmap image is not valid." in desktop.clipboard_text()
