#!/usr/bin/env bash
# Tamvik set-up for a Debian 12 machine.
#   ./setup.sh play [game options]   install what is missing, build, start the game
#   ./setup.sh test                  install what is missing, build twice (optimised and
#                                    sanitized) and run every test in both builds
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mode="${1:-}"
[ $# -gt 0 ] && shift || true

# Every package the build, the asset pipeline and the tests need, named one by one so
# that a machine which happens to have one installed never hides it from a fresh one.
packages=(
  # tool chain
  cmake g++ make pkg-config git
  # platform layer: window, GL ES 2, images, text, audio
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  # physics
  libbox2d-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # a real window without a display, for the window test
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  case "$p" in \#*) continue ;; esac
  status="$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)"
  [ "$status" = "install ok installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  apt_wait=(-o DPkg::Lock::Timeout=600)   # another install in progress: wait for it
  $sudo apt-get "${apt_wait[@]}" update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${apt_wait[@]}" install -y --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 4)"

configure_and_build() {   # dir, extra cmake args...
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "$mode" in
  play)
    configure_and_build "$here/build/release" -DCMAKE_BUILD_TYPE=Release
    exec "$here/build/release/app/tamvik" "$@"
    ;;
  test)
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
    echo "== optimised build"
    configure_and_build "$here/build/release" -DCMAKE_BUILD_TYPE=Release
    (cd "$here/build/release" && ctest --output-on-failure -j "$jobs")
    echo "== sanitized build (AddressSanitizer + UndefinedBehaviorSanitizer)"
    configure_and_build "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DTAMVIK_SANITIZE=ON
    (cd "$here/build/asan" &&
      ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1" \
      UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
      ctest --output-on-failure -j "$jobs")
    echo "== all tests passed in both builds"
    ;;
  *)
    echo "usage: $0 play [game options] | test" >&2
    exit 2
    ;;
esac
