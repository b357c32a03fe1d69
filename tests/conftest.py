import pytest

from harness.desktop import new_desktop


@pytest.fixture(scope="module")
def shared_desktop():
    """Starting a desktop takes seconds, so the tests of one file share it."""
    with new_desktop() as desktop:
        yield desktop


@pytest.fixture
def desktop(shared_desktop):
    yield shared_desktop
    shared_desktop.end_programs()
