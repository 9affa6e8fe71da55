#!/usr/bin/env bash
# Tamvik set-up for a Debian 12 machine.
#   ./setup.sh play [game options]   install what is missing, build, start the game
#   ./setup.sh build                 install what is missing, make the optimised build
#   ./setup.sh test                  install what is missing, build twice (optimised and
#                                    sanitized, warnings as errors) and run every test in both
#                                    builds, then run each fuzz target for TAMVIK_FUZZ_SECONDS
#                                    (30) seconds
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
  libsdl2-mixer-dev libsdl2-ttf-dev
  # fonts: the default and fallback faces of text labels (Droid Sans Fallback for CJK)
  fonts-dejavu-core fonts-cabinsketch fonts-droid-fallback
  # pictures: PNG reading and writing (libpng), JPEG reading (libjpeg-turbo); the tests
  # write pictures with stb_image_write and damaged PNGs with zlib
  libpng-dev libjpeg62-turbo-dev libstb-dev zlib1g-dev
  # physics
  libbox2d-dev
  # the GameData tree: pictures (SVG -> PNG), sounds (synthesised), music (MP3); its
  # fonts come from the font packages above
  librsvg2-bin sox libsox-fmt-mp3 lame
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing: clang with libFuzzer; valgrind runs the fuzzers' seeds once (uninitialised
  # reads in the system libraries); lame makes the MP3 of the sound tests
  clang libclang-rt-14-dev valgrind lame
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

configure_and_build() {   # dir, extra cmake args... [--target T]
  local dir="$1"; shift
  local args=() target=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--target" ]; then target=(--target "$2"); shift 2; else args+=("$1"); shift; fi
  done
  cmake -S "$here" -B "$dir" "${args[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" "${target[@]}"
}

# The optimised build (build/release), with profile feedback (GCC): a first build records
# how the code runs while it plays the training fights (the battle benchmark with 4 and 16
# bots, and 8 bots under lightning strikes), then the release build is optimised with that
# record. Extra arguments go to the release build's cmake.
release_build() {
  local profile="$here/build/pgo/profile"
  echo "== training build (profile feedback)"
  rm -rf "$profile"
  configure_and_build "$here/build/pgo" -DCMAKE_BUILD_TYPE=Release -DTAMVIK_PGO=generate \
    -DTAMVIK_PGO_DIR="$profile" --target bench_battle
  (cd "$here/build/pgo" && SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    bench/bench_battle --benchmark_filter='BM_Battle/bots:(4|16)/|BM_BattleStrikes/bots:8/' >/dev/null)
  echo "== optimised build"
  configure_and_build "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DTAMVIK_PGO=use \
    -DTAMVIK_PGO_DIR="$profile" "$@"
}

case "$mode" in
  play)
    release_build
    exec "$here/build/release/app/tamvik" "$@"
    ;;
  build)
    release_build
    ;;
  test)
    export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
    release_build -DTAMVIK_WERROR=ON
    (cd "$here/build/release" && ctest --output-on-failure -j "$jobs")
    echo "== sanitized build (AddressSanitizer + UndefinedBehaviorSanitizer)"
    configure_and_build "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DTAMVIK_SANITIZE=ON -DTAMVIK_WERROR=ON
    # intercept_tls_get_addr=0: GCC 12's leak checker guesses the size of a dynamic TLS block
    # from the bytes before it; when the block of a library loaded at run time (the GL
    # driver's) lands in the sanitizer's own heap, it reads a chunk header instead, takes a
    # range far off into unmapped memory and crashes scanning it at exit, depending only on
    # where the block fell (the number of pictures the game loads moved it there).
    (cd "$here/build/asan" &&
      ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:intercept_tls_get_addr=0" \
      UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
      ctest --output-on-failure -j "$jobs")
    fuzz_seconds="${TAMVIK_FUZZ_SECONDS:-30}"
    echo "== fuzzing (libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer), ${fuzz_seconds} s per target"
    configure_and_build "$here/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DTAMVIK_SANITIZE=ON -DTAMVIK_WERROR=ON -DTAMVIK_FUZZ=ON -DTAMVIK_TESTS=OFF \
      -DTAMVIK_BENCH=OFF \
      --target fuzz_all
    for src in "$here"/fuzz/*.cpp; do
      name="$(basename "$src" .cpp)"
      corpus="$here/build/fuzz/corpus/$name"   # grows between runs; the seeds stay as committed
      log="$here/build/fuzz/$name.log"
      mkdir -p "$corpus"
      if ASAN_OPTIONS="detect_leaks=1:halt_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
          "$here/build/fuzz/fuzz/fuzz_$name" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
          -artifact_prefix="$here/build/fuzz/$name-" "$corpus" "$here/fuzz/seeds/$name" >"$log" 2>&1; then
        echo "fuzz_$name: $(grep -E '^Done [0-9]+ runs' "$log" || echo done)"
      else
        tail -n 40 "$log"
        echo "fuzz_$name failed: the input that broke it is in $here/build/fuzz/$name-*" >&2
        exit 1
      fi
    done
    echo "== all tests passed in both builds, fuzzing found nothing"
    ;;
  *)
    echo "usage: $0 play [game options] | build | test" >&2
    exit 2
    ;;
esac
