#!/usr/bin/env bash
# Builds SDL2, Bullet and SQLite for WebAssembly with Debian's emscripten, from Debian's own
# source packages (emscripten's port downloads are not reachable from our machines), into
# a prefix outside the tracked tree. Each library is rebuilt only when its source version or
# its recipe number below changes, so a rerun takes seconds.
#
#   scripts/web-deps.sh [PREFIX_PARENT]     (default build-web/deps)
#
# Needs the web packages of scripts/setup.sh (emscripten, dpkg-dev, tcl). apt-get source needs
# deb-src entries: when there are none, this script adds them for the suites already listed
# (as root) and refreshes the lists.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$(realpath -m "${1:-$root/build-web/deps}")"
prefix="$deps/prefix"
src="$deps/src"
mkdir -p "$prefix/include" "$prefix/lib" "$src"
# Debian's emscripten runs its JS tools with the system node; its modules live here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs="${TUMBLE_JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}"
# Bump a library's number when its build steps below change, to rebuild it.
declare -A recipe=([sdl2]=1 [bullet]=1 [sqlite3]=1)

say() { echo "web-deps: $*"; }

ensure_deb_src() {
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "web-deps: apt-get source needs deb-src entries; as root, add a deb-src line for" >&2
    echo "web-deps: each deb line of /etc/apt/sources.list(.d) and run apt-get update" >&2
    exit 1
  fi
  local list=/etc/apt/sources.list.d/tumble-deb-src.sources
  say "adding Debian source entries ($list)"
  . /etc/os-release
  cat >"$list" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $VERSION_CODENAME-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -q
}

# Unpacks source package $1 into $src and prints its folder; reuses an earlier unpacking of
# the same version.
unpack() {
  local pkg="$1" version dir
  version="$(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2; exit}')"
  [ -n "$version" ] || { echo "web-deps: no source package '$pkg' in the apt lists" >&2; exit 1; }
  dir="$src/$pkg-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$src/dl-$pkg"
    mkdir -p "$src/dl-$pkg"
    (cd "$src/dl-$pkg" && apt-get source -q --download-only "$pkg=$version" >&2)
    dpkg-source -x "$src/dl-$pkg"/*.dsc "$dir" >&2
    rm -rf "$src/dl-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# True when library $1 was built from $2 by its current recipe.
fresh() { [ "$(cat "$prefix/.built-$1" 2>/dev/null)" = "$2 recipe ${recipe[$1]}" ]; }
mark() { echo "$2 recipe ${recipe[$1]}" >"$prefix/.built-$1"; }

build_sdl() {
  local dir; dir="$(unpack libsdl2)"
  if fresh sdl2 "$dir"; then return; fi
  say "building SDL2 from $(basename "$dir")"
  rm -rf "$deps/build-sdl2"
  emcmake cmake -S "$dir" -B "$deps/build-sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF >/dev/null
  cmake --build "$deps/build-sdl2" -j "$jobs" >/dev/null
  cmake --install "$deps/build-sdl2" >/dev/null
  mark sdl2 "$dir"
}

build_bullet() {
  local dir; dir="$(unpack bullet)"
  if fresh bullet "$dir"; then return; fi
  say "building Bullet from $(basename "$dir")"
  rm -rf "$deps/build-bullet"
  # Single precision, as Debian's desktop package is built.
  emcmake cmake -S "$dir" -B "$deps/build-bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=OFF >/dev/null
  cmake --build "$deps/build-bullet" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >/dev/null
  rm -rf "$prefix/include/bullet"
  mkdir -p "$prefix/include/bullet"
  (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$deps/build-bullet" -name 'lib*.a' \( -name 'libLinearMath.a' -o -name 'libBulletCollision.a' \
    -o -name 'libBulletDynamics.a' \) -exec cp {} "$prefix/lib/" \;
  mark bullet "$dir"
}

build_sqlite() {
  local dir; dir="$(unpack sqlite3)"
  if fresh sqlite3 "$dir"; then return; fi
  say "building SQLite from $(basename "$dir")"
  # The source package is the full tree; its amalgamation is generated with the host's tools.
  rm -rf "$deps/build-sqlite3"
  mkdir -p "$deps/build-sqlite3"
  (cd "$deps/build-sqlite3" && "$dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  # One thread and no shared memory in the browser: the store falls back from WAL to a
  # rollback journal, which is as safe for one process.
  emcc -O2 -c "$deps/build-sqlite3/sqlite3.c" -o "$deps/build-sqlite3/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/build-sqlite3/sqlite3.o"
  cp "$deps/build-sqlite3/sqlite3.h" "$deps/build-sqlite3/sqlite3ext.h" "$prefix/include/"
  mark sqlite3 "$dir"
}

# Header-only libraries come from the host's Debian packages, copied so that the web build's
# include path holds nothing else of the host's. Unchanged copies are left alone, and copies
# keep the packages' times, so that a rerun rebuilds nothing.
copy_headers() {
  local d
  for d in glm nlohmann stb; do
    [ -d "/usr/include/$d" ] || { echo "web-deps: /usr/include/$d is missing; run scripts/setup.sh" >&2; exit 1; }
    if diff -rq "/usr/include/$d" "$prefix/include/$d" >/dev/null 2>&1; then continue; fi
    rm -rf "$prefix/include/$d"
    cp -a "/usr/include/$d" "$prefix/include/$d"
  done
}

ensure_deb_src
build_sdl
build_bullet
build_sqlite
copy_headers
say "ready in $prefix"
