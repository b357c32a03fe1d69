# Run by scripts/fresh-root inside the new root, in the clone: what a new user would do there, and
# what CI does on a new machine.
set -euo pipefail
cd /repo
if [ $# -eq 0 ]; then bash .ci/run; else scripts/test "$@"; fi
/usr/bin/python3 scripts/lib/show_capture.py build/capture.png
