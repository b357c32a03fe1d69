# Shared by the scripts: locations, progress lines and package installation.
set -euo pipefail

ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.." && pwd)
BUILD=$ROOT/build
TOOLS=$BUILD/tools
# The test peers are modules of Debian's own Python, which need not be the first on PATH.
PYTHON=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1

say() { echo "==> $*" >&2; }

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Runs a command silently, and shows what it printed only when it fails.
quietly() {
  local output
  output=$("$@" 2>&1) && return
  echo "$output" >&2
  return 1
}

# install_packages GROUP...: installs what is missing of those groups of packages.txt.
install_packages() {
  local group package missing=()
  for group in "$@"; do
    for package in $(sed -n "s/^$group: //p" "$ROOT/scripts/lib/packages.txt"); do
      dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
        missing+=("$package")
    done
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  say "Installing ${missing[*]}"
  case "${missing[*]}" in *:i386*) as_root dpkg --add-architecture i386 ;; esac
  # One unreachable third-party source must not stop the installation from the others.
  quietly as_root apt-get update || true
  quietly as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# fetch_from_debian TYPE SUITE FOLDER APT_ARGUMENT...: runs apt-get in FOLDER against one more list
# (deb or deb-src) of the machine's own Debian mirror. The machine's apt set-up is left as it is.
fetch_from_debian() {
  local type=$1 suite=$2 folder=$3 mirror
  shift 3
  mirror=$(debian_mirror)
  [ -n "$mirror" ] || { quietly as_root apt-get update || true; mirror=$(debian_mirror); }
  [ -n "$mirror" ] || die "apt knows no Debian 12 mirror"

  mkdir -p "$folder"/{lists/partial,parts,cache}
  echo "$type [arch=$(dpkg --print-architecture)] $mirror $suite main" >"$folder/sources.list"
  local apt=(apt-get -o "Dir::Etc::SourceList=$folder/sources.list"
    -o "Dir::Etc::SourceParts=$folder/parts" -o "Dir::State::Lists=$folder/lists"
    -o "Dir::Cache=$folder/cache" -o "APT::Sandbox::User=$(id -un)")
  (cd "$folder" && quietly "${apt[@]}" update && quietly "${apt[@]}" "$@")
}

debian_mirror() {
  apt-get indextargets --format '$(REPO_URI)' 'Codename: bookworm' 'Label: Debian' | sed -n 1p
}

# provide NAME FUNCTION: unless build/tools/NAME exists, FUNCTION fills the empty folder it is
# given, using a second one for scratch. The result appears whole or not at all.
provide() {
  local target=$TOOLS/$1
  [ ! -e "$target" ] || return 0
  mkdir -p "$TOOLS"
  (
    flock 9
    [ ! -e "$target" ] || exit 0
    rm -rf "$target.partial" "$target.scratch"
    mkdir "$target.partial" "$target.scratch"
    "$2" "$target.partial" "$target.scratch" 9>&-
    mv "$target.partial" "$target"
    rm -rf "$target.scratch"
  ) 9>"$TOOLS/.$1.lock"
}

# Points TMPDIR at a folder that goes when the script ends, whatever a killed test left in it.
use_scratch_folder() {
  TMPDIR=$(mktemp -d)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
}
