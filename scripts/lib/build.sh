# Builds the two trees: build/host (tools and sanitized tests) and build/windows.

build_libjpeg() {
  local prefix=$1 scratch=$2
  say "Building libjpeg from Debian's source package"
  # The Huffman coders count bits with the processor's instruction instead of two 64 KB tables.
  fetch_from_debian deb-src bookworm "$scratch" source --download-only libjpeg-turbo
  mkdir "$scratch/source"
  tar -xf "$scratch"/libjpeg-turbo_*.orig.tar.gz -C "$scratch/source" --strip-components=1
  quietly cmake -S "$scratch/source" -B "$scratch/build" -G Ninja \
    --toolchain "$ROOT/cmake/mingw32.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
    -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0 -DWITH_SIMD=0 \
    -DCMAKE_C_FLAGS=-DUSE_CLZ_INTRINSIC
  quietly cmake --build "$scratch/build" --target install
}

# build_tree PRESET TARGET
build_tree() {
  [ -e "$BUILD/$1/build.ninja" ] || quietly cmake -S "$ROOT" --preset "$1"
  quietly cmake --build "$BUILD/$1" --target "$2"
}

prepare_build() {
  install_packages build
  provide libjpeg build_libjpeg
}

build_programs() {
  prepare_build
  say "Building the programs"
  build_tree host tools
  build_tree windows dist
}

build_everything() {
  prepare_build
  say "Building the programs, fixtures and tests"
  build_tree host all
  build_tree windows all
}
