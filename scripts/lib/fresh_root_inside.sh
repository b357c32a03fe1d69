# Run by scripts/fresh-root inside the new root, in the clone: what a new user would do there.
set -euo pipefail
cd /repo
scripts/test "$@"
/usr/bin/python3 scripts/lib/show_capture.py build/capture.png
