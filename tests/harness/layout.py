"""Screen geometry for layout checks: rectangles are (left, top, right, bottom) in pixels."""

from wine_session import STANDARD_DPI

LOGPIXELSY = 90


def scaled(length, dpi):
    """A positive length given for a standard screen, on one of `dpi`, rounded as the programs
    round it."""
    return (length * dpi + STANDARD_DPI // 2) // STANDARD_DPI


def size_of(rect):
    left, top, right, bottom = rect
    return right - left, bottom - top


def inside(inner, outer):
    return (
        outer[0] <= inner[0]
        and outer[1] <= inner[1]
        and inner[2] <= outer[2]
        and inner[3] <= outer[3]
    )


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def screen_dpi(desktop):
    """The pixels to the inch of the desktop's screen, as its programs see it."""
    call = desktop.probe.call
    dc = call("user32", "GetDC", 0)
    try:
        return call("gdi32", "GetDeviceCaps", dc, LOGPIXELSY)
    finally:
        call("user32", "ReleaseDC", 0, dc)
