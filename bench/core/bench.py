"""The exception library's costs: a caught throw, a failure from the fault to its report on disk
(in the failing fixture, in capture.exe, and with a report log that is already long), and what
many handled failures leave behind, each beside its baseline from the same run."""

import tempfile
import threading
import time

from capture.capture_desktop import DIALOG_OK, FORM_CLASS, Capture
from figure import Figure
from harness.desktop import DIST, FIXTURES, new_desktop
from harness.window import DIALOG_CLASS, Window
from wine_session import SCREEN_SIZE, wait_until

THROWS, SAMPLES = 20_000, 3
RUNS = 7  # of each kind, taken in turns: the machine is shared and its load drifts
CAPTURE_RUNS = 3
HANDLED, WARMED_UP = 200, 20  # the first handlings fill the library's lists and caches
LOGGED = 50  # reports in the long log
THROWS_PROGRAM = FIXTURES / "throws.exe"
FAILING_PROGRAM = FIXTURES / "failing_program.exe"
IDOK = 1
POLL = 0.005  # seconds between looks at a window or a file that a figure waits for


def mean_throw(desktop, *arguments):
    """The least of a few means, in microseconds: the machine is shared."""
    readings = []
    for _ in range(SAMPLES):
        code, output = desktop.run(THROWS_PROGRAM, THROWS, *arguments)
        assert code == 0, output
        microseconds, caught = output.split()
        assert int(caught) == THROWS
        readings.append(float(microseconds))
    return min(readings)


def ended(process, timeout):
    """The exit code, once the process has ended. Waited for without polling, whose steps of up
    to 50 ms would be a large part of the figures."""
    deadline = threading.Timer(timeout, process.kill)
    deadline.start()
    try:
        return process.wait()
    finally:
        deadline.cancel()


def run_once(desktop, program, *arguments, log=None):
    """The wall time of one run to the program's end, in seconds, from a log with `log` in it."""
    path = program.with_suffix(".olf")
    path.unlink(missing_ok=True)
    if log:
        path.write_bytes(log)
    with tempfile.TemporaryFile() as output:  # a pipe would stay open in the program's children
        start = time.perf_counter()
        code = ended(desktop.start(program, *arguments, stdout=output), 120)
        seconds = time.perf_counter() - start
        output.seek(0)
        text = output.read().decode("cp1252", "replace")
    assert code == 0 and "goes on" in text, text
    return seconds


def least_in_turns(*runs, count=RUNS):
    """The least time of each run, the runs taken in turns: the least is the one that the other
    users of the machine disturbed least."""
    times = [[] for _ in runs]
    for _ in range(count):
        for readings, run in zip(times, runs):
            readings.append(run())
    return [min(readings) for readings in times]


def long_log(desktop, program):
    """A report log of LOGGED reports, each the failing fixture's own."""
    run_once(desktop, program, "exception")
    report = program.with_suffix(".olf").read_bytes()
    return b"\r\n".join([report] * LOGGED)


def poll(condition):
    while not (result := condition()):
        time.sleep(POLL)
    return result


def capture_plain_run(desktop):
    """capture.exe started, its window shown, and ended with shift+Escape."""
    program = desktop.install(DIST / "capture.exe")
    start = time.perf_counter()
    process = desktop.start(program)
    form = poll(lambda: desktop.find_window(FORM_CLASS))
    desktop.click(*form.centre)
    desktop.press("shift+Escape")
    assert ended(process, 30) == 0
    seconds = time.perf_counter() - start
    desktop.end_programs()
    return seconds


def exception_dialog(desktop, other_than):
    handle = desktop.probe.call("user32", "FindWindowExA", 0, 0, DIALOG_CLASS, None)
    while handle:
        window = Window(desktop.probe, handle)
        if handle != other_than and window.visible:
            return window
        handle = desktop.probe.call("user32", "FindWindowExA", 0, handle, DIALOG_CLASS, None)
    return None


def capture_fault(desktop):
    """The time from a failure of capture.exe (a file that it cannot read) to its report in the
    log, less the time that its dialog waits for the user: from the file dialog's answer to the
    exception dialog, and from its OK to the report on disk."""
    program = Capture(desktop)
    program.capture_pattern(600, 300, 300, 200)
    folder = desktop.new_folder()
    bad = folder / "text.jpg"
    bad.write_bytes(b"this is not a picture")
    log = program.program.with_suffix(".olf")
    log.unlink(missing_ok=True)
    program.choose("Read File")
    files = desktop.wait_for_dialog()
    wait_until(lambda: program.typing_goes_to(files), "the file name box to take the keys")
    desktop.type(desktop.windows_path(bad))
    start = time.perf_counter()
    files.command(IDOK)  # as Return does, without the keyboard's delay
    dialog = poll(lambda: exception_dialog(desktop, files.handle))
    to_dialog = time.perf_counter() - start
    wait_until(
        lambda: dialog.item(DIALOG_OK).visible
        and abs(sum(dialog.rect[0::2]) // 2 - SCREEN_SIZE[0] // 2) <= 1
        and dialog.painted,
        "the laid-out exception dialog",
    )
    start = time.perf_counter()
    dialog.command(DIALOG_OK)
    poll(lambda: log.exists() and log.stat().st_size > 0)
    to_disk = time.perf_counter() - start
    program.settle()
    program.desktop.press("shift+Escape")
    program.process.wait(30)
    desktop.end_programs()
    return to_dialog + to_disk


def levels(desktop, program):
    """Open handles and private bytes after the first handlings, and after all of them."""
    program.with_suffix(".olf").unlink(missing_ok=True)
    code, output = desktop.run(
        program, "exception", f"--times={HANDLED}", f"--level-after={WARMED_UP}", timeout=600
    )
    assert code == 0 and "goes on" in output, output
    assert output.count("event ") == HANDLED
    warm, done = [
        tuple(map(int, line.split()[1:]))
        for line in output.splitlines()
        if line.startswith("level ")
    ]
    return warm, done


def figures():
    with new_desktop() as desktop:
        plain = mean_throw(desktop)
        with_library = mean_throw(desktop, "--library")
        yield Figure("a caught throw with the library", with_library, "without it", plain, "µs", 3)

        program = desktop.install(FAILING_PROGRAM)
        logged = long_log(desktop, program)
        start_to_exit, to_report, to_long_log = least_in_turns(
            lambda: run_once(desktop, program, "caught"),
            lambda: run_once(desktop, program, "exception"),
            lambda: run_once(desktop, program, "exception", log=logged),
        )
        yield Figure(
            "from fault to report on disk (whole run)",
            to_report,
            "the fixture's plain start to exit",
            start_to_exit,
            "s",
            2,
        )
        yield Figure(
            f"the same, the report added to a log of {LOGGED} reports",
            to_long_log,
            "to an empty log",
            to_report,
            "s",
            1.2,
        )

        capture_start_to_exit, capture_handling = least_in_turns(
            lambda: capture_plain_run(desktop), lambda: capture_fault(desktop), count=CAPTURE_RUNS
        )
        yield Figure(
            "capture.exe started, from a fault to its report on disk (less the dialog's wait for "
            "the user) and ended",
            capture_start_to_exit + capture_handling,
            "its plain start to exit",
            capture_start_to_exit,
            "s",
            2,
        )

        (warm_handles, warm_bytes), (handles, private_bytes) = levels(desktop, program)
        after = f"after {HANDLED} handled exceptions"
        warmed = f"after the first {WARMED_UP}"
        yield Figure(f"open handles {after}", handles, warmed, warm_handles, "handles", 1)
        yield Figure(
            f"private memory {after}",
            private_bytes / 2**20,
            warmed,
            warm_bytes / 2**20,
            "MiB",
            1.05,
        )
