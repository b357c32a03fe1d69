"""Checks that includes run one way between the folders of src/.

The order is the list in src/CMakeLists.txt, lowest first: a folder includes only itself and the
folders before it, the reporting library never includes the GUI layer, and no header includes
itself through others. Tests, fixtures, benchmarks and tools may include any folder, but a test of
one folder no folder above it. Prints each breach and exits 1 when there is one.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOURCE = ROOT / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
# Folders that must never reach a given one, whatever the order allows.
FORBIDDEN = {"exceptions": "platform/gui"}
SUFFIXES = {".h", ".cpp", ".c"}


def folder_order():
    text = (SOURCE / "CMakeLists.txt").read_text()
    listed = re.search(r"set\(folders\s+(.*?)\)", text, re.DOTALL)
    if not listed:
        sys.exit("src/CMakeLists.txt has no list of folders")
    return listed.group(1).split()


def folder_of(relative, folders):
    """The folder of the list that holds a path relative to src/, or None."""
    text = relative.as_posix()
    owners = [f for f in folders if text.startswith(f + "/")]
    return max(owners, key=len) if owners else None


def included_files(path):
    """The files of src/ that a source includes, relative to src/."""
    found = []
    for name in INCLUDE.findall(path.read_text(errors="replace")):
        for candidate in (path.parent / name, SOURCE / name):
            if candidate.is_file() and candidate.resolve().is_relative_to(SOURCE):
                found.append(candidate.resolve().relative_to(SOURCE))
                break
    return found


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in SUFFIXES and p.is_file())


def breaches_of_order(folders):
    rank = {folder: index for index, folder in enumerate(folders)}
    breaches = []
    for path in sources(SOURCE):
        relative = path.relative_to(SOURCE)
        own = folder_of(relative, folders)
        if own is None:
            breaches.append(f"src/{relative}: lies in no folder of src/CMakeLists.txt")
            continue
        for target in included_files(path):
            other = folder_of(target, folders)
            if other is None or other == own:
                continue
            if rank[other] > rank[own]:
                breaches.append(f"src/{relative}: includes {target}, of {other}, above {own}")
            for low, banned in FORBIDDEN.items():
                if own.startswith(low + "/") and other.startswith(banned):
                    breaches.append(f"src/{relative}: includes {target}; {low} never uses {banned}")
    return breaches


def breaches_by_tests(folders):
    """A test of one folder must not lean on a folder above it."""
    rank = {folder: index for index, folder in enumerate(folders)}
    breaches = []
    for path in sources(ROOT / "tests"):
        own = folder_of(path.relative_to(ROOT / "tests"), folders)
        if own is None:
            continue
        for target in included_files(path):
            other = folder_of(target, folders)
            if other is not None and rank[other] > rank[own]:
                breaches.append(
                    f"{path.relative_to(ROOT)}: includes {target}, of {other}, above {own}"
                )
    return breaches


def header_cycles():
    """Cycles of includes among the files of src/, each given once."""
    graph = {p.relative_to(SOURCE): included_files(p) for p in sources(SOURCE)}
    state, stack, cycles = {}, [], []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for following in graph.get(node, []):
            if state.get(following) == "open":
                cycle = stack[stack.index(following) :]
                cycles.append(" -> ".join(map(str, cycle + [following])))
            elif following not in state:
                visit(following)
        stack.pop()
        state[node] = "done"

    sys.setrecursionlimit(10000)
    for node in graph:
        if node not in state:
            visit(node)
    return [f"include cycle: {cycle}" for cycle in cycles]


def main():
    folders = folder_order()
    breaches = breaches_of_order(folders) + breaches_by_tests(folders) + header_cycles()
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
