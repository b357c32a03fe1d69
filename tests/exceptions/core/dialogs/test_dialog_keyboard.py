"""The exception dialog driven as a keyboard user drives it, and with the wheel."""

import struct
import time

import pytest

from exceptions.core.dialogs.dialog_driver import (
    ID_OK,
    ID_PAGE_LABEL,
    ID_PAGE_VIEW,
    ID_TABS,
    LOOKS,
    TCM_GETCURSEL,
    Dialog,
    dialog_desktop,  # noqa: F401 (a fixture)
)
from harness.probe import Buffer
from harness.window import Window
from wine_session import wait_until

LVM_GETITEMCOUNT, LVM_GETNEXTITEM, LVNI_SELECTED = 0x1004, 0x100C, 2
GUI_THREAD_INFO_SIZE = 48
AUTO_CLOSE_SECONDS = 4
ACTION_AT = 2.5  # seconds after the dialog showed
STILL_UP_AT = 5.0  # a second past the moment an untouched dialog closes
TAB_STOPS_MOST = 12


def focus_of(window):
    """The window that has the keyboard focus in the thread of the window."""
    info = Buffer(struct.pack("<I", GUI_THREAD_INFO_SIZE) + bytes(GUI_THREAD_INFO_SIZE - 4))
    assert window.probe.call("user32", "GetGUIThreadInfo", window.thread_id, info)
    return info.unpack("8I")[3]


def page_label(dialog):
    """The label of the page shown; None while one page gives way to the next."""
    pages = dialog.shown_pages()
    return pages[0].item(ID_PAGE_LABEL).text if len(pages) == 1 else None


def shown_at(dialog):
    """When the dialog first showed, on the host's clock: its count starts then."""
    return (dialog.program.parent / "shown.txt").stat().st_mtime


def press(dialog, *keys):
    dialog.desktop.press(*keys)


def turn_wheel(dialog):
    """A turn of the wheel over the General page's text."""
    dialog.desktop.click(*dialog.page_view().centre, button=5)


ACTIONS = {
    "tab": lambda dialog: press(dialog, "Tab"),
    "arrows": lambda dialog: press(dialog, "Right", "Left"),
    "wheel": turn_wheel,
}


@pytest.mark.parametrize(
    "action, look", [("tab", "system"), ("arrows", "system"), ("wheel", "system"), ("wheel", "own")]
)
def test_a_key_or_a_wheel_turn_restarts_the_auto_close_count(dialog_desktop, action, look):
    dialog = Dialog(dialog_desktop, *LOOKS[look], "details", "close", AUTO_CLOSE_SECONDS)
    start = shown_at(dialog)
    time.sleep(max(0.0, start + ACTION_AT - time.time()))
    ACTIONS[action](dialog)
    acted = time.time()
    assert acted < start + AUTO_CLOSE_SECONDS - 0.5, "the action came too late to tell"
    time.sleep(max(0.0, start + STILL_UP_AT - time.time()))
    assert dialog.choice is None and dialog.window.exists, "closed as if untouched"
    wait_until(lambda: dialog.choice, "the dialog to close by itself after the action")
    closed = time.time()
    # The count runs in whole seconds from the dialog's start: the dialog closes at the fourth
    # tick after the action, between three and four seconds later.
    assert closed - acted > AUTO_CLOSE_SECONDS - 1
    assert "shown=1" in dialog.choice and "terminate=0" in dialog.choice


@pytest.mark.parametrize("look", LOOKS)
def test_tab_reaches_the_page_and_ctrl_tab_turns_the_pages(dialog_desktop, look):
    dialog = Dialog(dialog_desktop, *LOOKS[look], "details")
    tabs, view = dialog.tabs(), dialog.page_view()
    assert focus_of(dialog.window) == dialog.item(ID_OK).handle
    reached = []
    while focus_of(dialog.window) != view.handle:
        assert len(reached) < TAB_STOPS_MOST, [Window(dialog.window.probe, h).text for h in reached]
        before = focus_of(dialog.window)
        press(dialog, "Tab")
        wait_until(lambda: focus_of(dialog.window) != before, "the focus to move on")
        reached.append(focus_of(dialog.window))
    assert tabs.handle in reached
    assert reached.index(tabs.handle) == len(reached) - 2  # the page's view comes right after
    press(dialog, "Tab")  # and on, round
    wait_until(lambda: focus_of(dialog.window) not in (view.handle, tabs.handle), "the focus on")
    press(dialog, "shift+Tab")
    wait_until(lambda: focus_of(dialog.window) == view.handle, "the focus back on the view")

    # The pages turn, round, with the focus on the page's own view.
    expected = [
        ("ctrl+Tab", 1, "Call Stack Information"),
        ("ctrl+Next", 2, "Modules Information"),
        ("ctrl+shift+Tab", 1, "Call Stack Information"),
        ("ctrl+Prior", 0, "General Information"),
        ("ctrl+shift+Tab", 4, "Other Information"),
    ]
    for keys, tab, label in expected:
        press(dialog, keys)
        wait_until(lambda: tabs.send(TCM_GETCURSEL) == tab, f"{keys} to tab {tab}")
        wait_until(lambda: page_label(dialog) == label, f"the page of tab {tab}")
        assert focus_of(dialog.window) == dialog.page_view().handle

    # Back to the tab control, where the arrows turn the pages too.
    press(dialog, "shift+Tab")
    wait_until(lambda: focus_of(dialog.window) == tabs.handle, "the tab control's focus")
    press(dialog, "Left")
    wait_until(lambda: page_label(dialog) == "CPU Information", "the page left of Other")
    assert dialog.choice is None
    dialog.window.command(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")


@pytest.mark.parametrize("look", LOOKS)
def test_enter_on_a_group_row_opens_and_closes_it_and_elsewhere_is_ok(dialog_desktop, look):
    dialog = Dialog(dialog_desktop, *LOOKS[look], "details", "tab", 1)
    view = dialog.page_view()
    rows = view.send(LVM_GETITEMCOUNT)
    assert rows == 8  # two groups, a separator, five entries
    left, top, right, _ = view.rect
    dialog.desktop.click((left + right) // 2, top + 22 + 7)  # the first group's row, off its sign
    wait_until(lambda: view.send(LVM_GETNEXTITEM, -1, LVNI_SELECTED) == 0, "the row selected")
    wait_until(lambda: focus_of(dialog.window) == view.handle, "the list's focus")
    press(dialog, "Return")
    wait_until(lambda: view.send(LVM_GETITEMCOUNT) == rows - 3, "the group to close")
    press(dialog, "Return")
    wait_until(lambda: view.send(LVM_GETITEMCOUNT) == rows, "the group to open")
    assert dialog.choice is None

    press(dialog, "shift+Tab")
    wait_until(lambda: focus_of(dialog.window) == dialog.item(ID_TABS).handle, "the tabs' focus")
    press(dialog, "Return")
    wait_until(lambda: dialog.choice, "Enter to end the dialog as OK")
    assert "terminate=0" in dialog.choice


def test_every_line_end_is_a_line_end_on_every_page(dialog_desktop):
    dialog = Dialog(dialog_desktop, "details", "lineends")
    general = dialog.page_view().text
    assert "Message : end\r\nCR only\r\nLF only\r\n" in general
    press(dialog, "ctrl+Prior")  # the Other page, round
    wait_until(lambda: page_label(dialog) == "Other Information", "the Other page")
    assert dialog.page_view().text == "Last file: a.bmp\r\nZoom: 100 %\r\nMode: edit"
    assert dialog.page().item(ID_PAGE_VIEW).send(0xBA) == 3  # EM_GETLINECOUNT
    press(dialog, "ctrl+shift+Tab")
    wait_until(lambda: page_label(dialog) == "CPU Information", "the CPU page")
    cpu = dialog.page_view().text
    assert "C3  .E..@.......\r\n0012FF08: 00000000" in cpu
    assert "U.....SVW.M.\r\n0012FF04: 0040A010" in cpu
    dialog.window.command(ID_OK)
    wait_until(lambda: dialog.choice, "the choice")
