import pytest

from harness.desktop import new_desktop
from wine_session import STANDARD_DPI


@pytest.fixture(scope="module")
def desktop_dpi():
    """The pixels to the inch of the module's desktop. A module that needs another screen
    defines a fixture of this name, parametrised to run its tests at each of several."""
    return STANDARD_DPI


@pytest.fixture(scope="module")
def shared_desktop(desktop_dpi):
    """Starting a desktop takes seconds, so the tests of one file share it."""
    with new_desktop(dpi=desktop_dpi) as desktop:
        yield desktop


@pytest.fixture
def desktop(shared_desktop):
    yield shared_desktop
    shared_desktop.end_programs()
