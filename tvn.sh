#!/usr/bin/env bash
# Developer entry point: ./tvn.sh test | demo | bench | fuzz
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$top"

packages=(qt6-base-dev zlib1g-dev libapr1-dev libaprutil1-dev libsvn-dev libsqlite3-dev libsodium-dev
          cmake ninja-build pkg-config g++ googletest libgtest-dev libgmock-dev
          fonts-wqy-microhei fonts-dejavu-core)

install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# TVN_JOBS lets several builds share one machine.
jobs=${TVN_JOBS:-$(nproc)}

build() {  # build <dir> <cmake options...>
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

cmd_test() {
  install_packages "${packages[@]}"
  build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVN_SANITIZE=ON
  ctest --test-dir build --output-on-failure -j "$jobs"
}

cmd_demo() {
  install_packages "${packages[@]}"
  build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  exec "$top/tests/support/demo.sh" "$top/build/bin"
}

cmd_bench() {
  install_packages "${packages[@]}" diffutils git time
  build build-release -DCMAKE_BUILD_TYPE=Release
  exec "$top/bench/run.sh" "$top/build-release/bin"
}

cmd_fuzz() {
  install_packages "${packages[@]}" clang libclang-rt-14-dev
  build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVN_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  local seconds=${TVN_FUZZ_SECONDS:-60} target ran=0
  for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    ran=1
    local corpus="build-fuzz/corpus/$(basename "$target")"
    mkdir -p "$corpus"
    echo "== $(basename "$target") for ${seconds}s"
    "$target" -max_total_time="$seconds" -detect_leaks=1 "$corpus" "fuzz/seeds/$(basename "$target")"
  done
  [ "$ran" -eq 1 ] || { echo "no fuzz targets built" >&2; exit 1; }
}

case "${1:-}" in
  test)  cmd_test ;;
  demo)  cmd_demo ;;
  bench) cmd_bench ;;
  fuzz)  cmd_fuzz ;;
  *) echo "usage: $0 test|demo|bench|fuzz" >&2; exit 2 ;;
esac
