#!/bin/sh
# The idle fight behind the start menu, run headless through the real program for a long
# time (36000 frames: ten minutes of play by default) on a home with a record of level 3.
# Meant for the sanitized build: any AddressSanitizer or UndefinedBehaviorSanitizer report
# ends the run with an error, and so does a summary line that does not name the idle fight.
#   tools/soak_idle_fight.sh build/asan/app/tamvik [frames]
set -eu
tamvik="${1:?usage: $0 path/to/tamvik [frames]}"
frames="${2:-36000}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# a level-3 record on the room ship (map 2)
printf '3\n1\n1\n0\n0\n1.125\n1.1\n900\n,\n,\n2\n0\n2\n3\n100\n2000\n40\n8\n24\n0\n4\n0\n,\n,\n0\n0,0,1\n0\n0\n8\n0\n,\n,\n' \
  > "$home/setting.dat"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
start=$(date +%s)
summary="$("$tamvik" --headless --unpaced --frames "$frames" --seed 11 --home "$home")"
echo "$summary"
echo "took $(( $(date +%s) - start )) s"
case "$summary" in
  *"frames=$frames screen=1 "*"mode=AUTO"*) echo "soak: the idle fight ran $frames frames without a report" ;;
  *) echo "soak: unexpected summary" >&2; exit 1 ;;
esac
