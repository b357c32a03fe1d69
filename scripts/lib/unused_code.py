"""Lists the functions and data of a folder that no shipped program reaches.

    unused_code.py TREE FOLDER...

TREE is a Windows build made with -ffunction-sections -fdata-sections, so that every function has
a section of its own. The linker cannot drop unused sections itself here: the unwind tables hold
on to them all. So this follows the relocations of the object files instead, from the programs'
entry points, exports and start-up tables, through every object of src/, and names each section
of the folders' objects that is never reached, together with the tests and fixtures that reach it.
"""

import collections
import re
import subprocess
import sys
from pathlib import Path

OBJDUMP = "i686-w64-mingw32-objdump"
ENTRY_POINTS = {"_main", "_WinMain@16"}
# The linker puts these in the place of the unwinder's own entry points (--wrap).
WRAPPERS = "___wrap_"
# Sections that the start-up code reads by their place, not through a reference.
ROOT_SECTIONS = re.compile(r"^\.(ctors|dtors|CRT\$|tls)")
# Tables that refer to every function and keep none alive by themselves.
IGNORED_SECTIONS = re.compile(r"^\.(eh_frame|gcc_except_table|debug|rdata\$zzz|drectve)")
# Type names and descriptions go with their classes, the rest with the functions that use them.
COMPANIONS = re.compile(r"^\.(rdata\$_ZT[SI]|rdata\$zzz|data\$LDFCM|rdata\$\.refptr)")
# The standard library's templates, made where they are used: not ours to remove.
LIBRARY_CODE = re.compile(r"^(\S+ )?(std|__gnu_cxx)::")
RELOCATIONS = re.compile(r"^RELOCATION RECORDS FOR \[(.+)\]:$")
SYMBOL = re.compile(r"^\[\s*\d+\]\(sec\s+(-?\d+)\).*\(scl\s+(\d+)\).* 0x[0-9a-f]+ (.+)$")
SECTION = re.compile(r"^\s*(\d+) (\S+)\s+[0-9a-f]{8} ")
EXTERNAL_CLASS = "2"


class ObjectFile:
    def __init__(self, path):
        self.path = path
        headers = run(OBJDUMP, "-h", path)
        self.sections = {int(m[1]) + 1: m[2] for m in map(SECTION.match, headers) if m}
        self.local, self.exported = {}, {}
        for match in filter(None, map(SYMBOL.match, run(OBJDUMP, "-t", path))):
            number, storage, name = int(match[1]), match[2], match[3]
            if number > 0 and number in self.sections:
                table = self.exported if storage == EXTERNAL_CLASS else self.local
                table[name] = self.sections[number]
        self.references = collections.defaultdict(set)
        section = None
        for line in run(OBJDUMP, "-r", path):
            if match := RELOCATIONS.match(line):
                section = match[1]
            elif section and len(words := line.split()) == 3 and words[0] != "OFFSET":
                self.references[section].add(words[2])


def run(*command):
    return subprocess.run(
        list(map(str, command)), capture_output=True, text=True
    ).stdout.splitlines()


def exported_names(source_root):
    """What the programs' module-definition files export to other modules."""
    names = set()
    for listing in source_root.rglob("*.def"):
        words = [line.split()[0] for line in listing.read_text().splitlines() if line.strip()]
        names.update(w.split("=")[0] for w in words if w.upper() not in ("EXPORTS", "LIBRARY"))
    return names


def reachable(objects, roots, definitions):
    seen, work = set(), list(roots)
    while work:
        node = work.pop()
        if node in seen:
            continue
        seen.add(node)
        source, section = node
        for name in source.references.get(section, ()):
            if name in source.local or name in source.sections.values():
                work.append((source, source.local.get(name, name)))
            else:
                work.extend(definitions.get(name, ()))
    return {node for node in seen if not IGNORED_SECTIONS.match(node[1])}


def main(tree, *folders):
    tree = Path(tree)
    objects = [ObjectFile(p) for p in sorted(tree.rglob("*.obj"))]
    definitions = collections.defaultdict(list)
    for source in objects:
        for name, section in source.exported.items():
            definitions[name].append((source, section))

    def is_in(source, *parts):
        relative = source.path.relative_to(tree).as_posix()
        return any(relative.startswith(part + "/") for part in parts)

    exports = exported_names(Path(__file__).resolve().parents[2] / "src")

    def roots(chosen):
        for source in objects:  # every program that links them gets the unwinder's wrappers
            for name, section in source.exported.items():
                if name.startswith(WRAPPERS):
                    yield source, section
        for source in chosen:
            for section in source.sections.values():
                if ROOT_SECTIONS.match(section):
                    yield source, section
            for name, section in source.exported.items():
                if name in ENTRY_POINTS or name.lstrip("_").split("@")[0] in exports:
                    yield source, section

    programs = [o for o in objects if is_in(o, "src/capture", "src/logger")]
    shipped = reachable(objects, roots(programs), definitions)
    others = [o for o in objects if is_in(o, "tests", "bench", "fixtures")]
    by_tests = collections.defaultdict(set)
    for source in others:
        if any(True for _ in roots([source])):
            for node in reachable(objects, roots([source]), definitions):
                by_tests[node].add(source.path.parent.name.removesuffix(".dir"))

    unused = 0
    for source in objects:
        if not is_in(source, *folders):
            continue
        for section in source.sections.values():
            node = (source, section)
            if section.startswith((".text$", ".rdata$", ".data$", ".bss$")) and node not in shipped:
                if COMPANIONS.match(section):
                    continue
                name = demangled(section.split("$", 1)[1])
                if LIBRARY_CODE.match(name):
                    continue
                users = ", ".join(sorted(by_tests[node])) or "nothing"
                print(f"{source.path.relative_to(tree)}: {name}: reached by {users}")
                unused += 1
    return 1 if unused else 0


def demangled(name):
    if not name.startswith("_Z"):
        return name
    return subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
