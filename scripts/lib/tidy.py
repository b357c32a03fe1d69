"""Runs clang-tidy over the compile commands of both build trees.

    tidy.py [-j JOBS] [PATH...]

Checks the sources under the paths (all of src, tools, tests and bench by default), prints each
finding once, then a count per folder, and exits 1 when there is any. The Windows tree is compiled
by GCC, so its commands are rewritten for clang: the MinGW target, the cross compiler's C++
headers, and none of GCC's own options.
"""

import argparse
import collections
import json
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build"
CHECKED = ("src", "tools", "tests", "bench")
CLANG_TIDY = "clang-tidy-16"
CROSS_COMPILER = "i686-w64-mingw32-g++-posix"
MINGW_TARGET = "--target=i686-w64-mingw32"
# GCC options that clang does not know, and -Werror, which would turn its other warnings into
# failures to compile.
DROPPED = {"-fno-reorder-blocks-and-partition", "-Werror"}
FINDING = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): (.*) \[([^\]]+)\]$")


def cross_cxx_headers():
    """The C++ header folders of the cross compiler, in its search order."""
    result = subprocess.run(
        [CROSS_COMPILER, "-xc++", "-E", "-v", "/dev/null"],
        capture_output=True,
        text=True,
        check=True,
    )
    folders = [line.strip() for line in result.stderr.splitlines() if line.startswith(" /")]
    return [folder for folder in folders if "/c++" in folder]


def for_clang(arguments, windows, cxx_headers):
    arguments = [a for a in arguments if a not in DROPPED]
    if windows:
        extra = [MINGW_TARGET, "-nostdinc++"]
        for folder in cxx_headers:
            extra += ["-isystem", folder]
        arguments = ["clang++", *extra, *arguments[1:]]
    return arguments


def rewritten_database(tree, cxx_headers):
    """Writes build/tidy/TREE/compile_commands.json for clang; returns the files in it."""
    entries = json.loads((BUILD / tree / "compile_commands.json").read_text())
    kept = []
    for entry in entries:
        source = Path(entry["file"]).resolve()
        if not source.is_relative_to(ROOT) or source.is_relative_to(BUILD):
            continue
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        entry = {
            "directory": entry["directory"],
            "file": str(source),
            "arguments": for_clang(arguments, tree == "windows", cxx_headers),
        }
        kept.append(entry)
    folder = BUILD / "tidy" / tree
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "compile_commands.json").write_text(json.dumps(kept, indent=1))
    return folder, [entry["file"] for entry in kept]


def run_one(database, source):
    result = subprocess.run(
        [CLANG_TIDY, "--quiet", "-p", str(database), source],
        capture_output=True,
        text=True,
    )
    return result.stdout.splitlines()


def findings_of(lines):
    for line in lines:
        match = FINDING.match(line)
        if match:
            path = Path(match.group(1)).resolve()
            if path.is_relative_to(ROOT) and not path.is_relative_to(BUILD):
                relative = path.relative_to(ROOT)
                yield (str(relative), int(match.group(2)), int(match.group(3)), *match.groups()[3:])


def folder_of(path):
    """src/platform/runtime/x.cpp counts for src/platform/runtime, src/logger/x.cpp for src/logger."""
    parts = Path(path).parts
    depth = 3 if parts[0] in ("src", "tests") and parts[1] in ("platform", "exceptions") else 2
    if parts[0] in ("src", "tests") and parts[1] == "exceptions":
        depth = 4
    return "/".join(parts[: min(depth, len(parts) - 1)])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("-j", "--jobs", type=int, default=4)
    parser.add_argument("paths", nargs="*", default=list(CHECKED))
    options = parser.parse_args()
    wanted = [str(Path(p)).rstrip("/") for p in options.paths]

    def selected(path):
        return any(path == w or path.startswith(w + "/") for w in wanted)

    cxx_headers = cross_cxx_headers()
    jobs = []
    for tree in ("host", "windows"):
        database, files = rewritten_database(tree, cxx_headers)
        jobs += [(database, f) for f in files if selected(str(Path(f).relative_to(ROOT)))]

    with ThreadPoolExecutor(options.jobs) as pool:
        outputs = list(pool.map(lambda job: run_one(*job), jobs))
    findings = sorted({f for lines in outputs for f in findings_of(lines) if selected(f[0])})

    for path, line, column, kind, message, check in findings:
        print(f"{path}:{line}:{column}: {kind}: {message} [{check}]")
    counts = collections.Counter(folder_of(f[0]) for f in findings)
    for folder, count in sorted(counts.items()):
        print(f"{count:5} {folder}")
    print(f"clang-tidy: {len(findings)} findings in {len(jobs)} compilations", file=sys.stderr)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
