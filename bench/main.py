"""Runs every bench/NAME/bench.py, or those named.

Each defines figures(), which yields the Figures that it measures.
"""

import importlib
import sys
from pathlib import Path


def main(names):
    folder = Path(__file__).parent
    missed = 0
    for name in names or sorted(path.parent.name for path in folder.glob("*/bench.py")):
        print(name, flush=True)
        for figure in importlib.import_module(f"{name}.bench").figures():
            print(f"  {figure}", flush=True)
            missed += not figure.met
    return f"{missed} figure(s) missed their mark" if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
