#!/usr/bin/env bash
# Builds the C libraries of the browser version (SDL2, freetype, SDL2_ttf, SDL2_image, SDL2_mixer,
# SQLite) with Emscripten from Debian's source packages, once, into "$1" (the cache folder, outside
# the source tree). A second run with the same recipe does nothing. Sources come through a private
# apt configuration under the cache with the system's archives as deb-src lines, so the system's
# own apt setup is left as it is.
set -euo pipefail
cache=$1
here=$(cd "$(dirname "$0")" && pwd)
jobs=${VALDRIN_WEB_JOBS:-$(nproc)}
[ "$jobs" -gt 4 ] && jobs=4

# The recipe's fingerprint: this file. Change the file and the libraries are built again.
recipe=$(sha256sum "$here/build-libs.sh" | cut -c1-16)
prefix=$cache/libs
stamp=$prefix/.recipe
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then exit 0; fi

started=$(date +%s)
echo "web: building the libraries into $prefix (once per machine)"
rm -rf "$prefix" "$cache/src" "$cache/build"
mkdir -p "$prefix" "$cache/src" "$cache/build"

# --- sources --------------------------------------------------------------------------------
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts" "$apt_dir/prefs"
: >"$apt_dir/sources.list"
# The system's Debian archives, as source archives: deb822 files and one-line lists alike.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n -e 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt_dir/sources.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::Etc::Preferences=$apt_dir/prefs/none" -o "Dir::Etc::PreferencesParts=$apt_dir/prefs"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Dir::Cache::archives=$apt_dir/archives"
  -o "APT::Sandbox::User=root" -o "Acquire::Retries=3")
apt-get "${apt_opts[@]}" -qq update
cd "$cache/src"
for pkg in libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3; do
  apt-get "${apt_opts[@]}" -qq source "$pkg" >/dev/null
done
src() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# --- builds ---------------------------------------------------------------------------------
flags="-O2"
cmake_lib() { # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1 ||
    { tail -40 "$cache/build/$name.log"; echo "web: configuring $name failed"; exit 1; }
  cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
    { tail -40 "$cache/build/$name.log"; echo "web: building $name failed"; exit 1; }
  echo "web: built $name ($(basename "$dir"))"
}

# No threads in the browser build: the game runs on the page's main thread.
cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_INSTALL=ON
# PNG only (for screenshots), through the bundled stb decoder: no libpng or libjpeg.
cmake_lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# The game's sounds are synthesised into memory: the mixer needs no decoders.
cmake_lib sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

# SQLite: the amalgamation from its own makefile, compiled as one file. Single-threaded; the
# exclusive locking mode keeps the write-ahead log's index in memory (a page has no shared memory).
sqlite=$(src sqlite3)
mkdir -p "$cache/build/sqlite"
(cd "$cache/build/sqlite" && "$sqlite/configure" --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
  { tail -30 "$cache/build/sqlite/"*.log; echo "web: making the SQLite amalgamation failed"; exit 1; }
emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
  -c "$cache/build/sqlite/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
cp "$cache/build/sqlite/sqlite3.h" "$prefix/include/"
echo "web: built sqlite ($(basename "$sqlite"))"

rm -rf "$cache/src" "$cache/build"
echo "$recipe" >"$stamp"
echo "web: libraries built in $(($(date +%s) - started)) s"
