# Makes this machine able to run 32-bit Windows programs.

WINE_LIBRARY=/usr/lib/wine

# Wine starts every child through the "wine-preloader" beside its loader, so a private tree with a
# script of that name puts the whole 32-bit side under the emulator.
build_emulated_wine() {
  local tree=$1 scratch=$2
  say "This host cannot execute 32-bit code: setting up Wine under QEMU"
  # The main suite's QEMU ignores MAP_FIXED_NOREPLACE, which makes Wine very slow to start.
  fetch_from_debian deb bookworm-backports "$scratch" download qemu-user/bookworm-backports
  dpkg-deb --fsys-tarfile "$scratch"/qemu-user_*.deb | tar -x -C "$scratch" ./usr/bin/qemu-i386

  local wine=$tree/usr/lib/wine
  mkdir -p "$wine"
  cp "$scratch/usr/bin/qemu-i386" "$WINE_LIBRARY/wine" "$wine/"
  printf '#!/bin/sh\nexec "${0%%/*}/qemu-i386" "$@"\n' >"$wine/wine-preloader"
  chmod +x "$wine/wine-preloader"
  ln -s "$WINE_LIBRARY/wineserver64" "$wine/wineserver"
  ln -s /usr/lib/i386-linux-gnu "$tree/usr/lib/"
  ln -s /usr/share "$tree/usr/"

  # The loader picks one of the two by $LIB; the empty twin keeps 64-bit children quiet.
  local shim=(gcc -O2 -Wall -shared -fPIC -nostdlib -fno-stack-protector)
  mkdir -p "$tree"/shim/lib/{i386,x86_64}-linux-gnu
  "${shim[@]}" -m32 "$ROOT/scripts/lib/trap_numbers.c" -o "$tree/shim/lib/i386-linux-gnu/traps.so"
  "${shim[@]}" -x c /dev/null -o "$tree/shim/lib/x86_64-linux-gnu/traps.so"
}

build_template_prefix() {
  say "Preparing a Wine prefix"
  "$PYTHON" "$ROOT/scripts/lib/wine_main.py" template "$1"
}

prepare_wine() {
  install_packages wine
  "$WINE_LIBRARY/wine" --version >/dev/null 2>&1 || provide emulated-wine build_emulated_wine
  provide prefix build_template_prefix
}
