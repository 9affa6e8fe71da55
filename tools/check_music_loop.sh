#!/usr/bin/env bash
# check_music_loop.sh LAME SOX TRACK.mp3
# Passes when the track decodes to a whole loop whose two ends meet without a click: both
# ends are near silence over their outermost samples, so the jump from the last sample
# back to the first is small whether or not the player leaves a gap there.
set -euo pipefail
lame="$1"; sox="$2"; track="$3"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
"$lame" --quiet --decode "$track" "$tmp/t.wav"
samples=$("$sox" --i -s "$tmp/t.wav")
peak() { "$sox" "$tmp/t.wav" -n "$@" stat 2>&1 | awk '/Maximum amplitude/ { m = $3 } /Minimum amplitude/ { n = -$3 } END { print (m > n ? m : n) }'; }
head=$(peak trim 0 8s)
tail=$(peak trim "$((samples - 8))s")
body=$(peak)
echo "samples=$samples first-samples peak=$head last-samples peak=$tail track peak=$body"
awk -v h="$head" -v t="$tail" -v b="$body" -v n="$samples" 'BEGIN { exit !(n > 44100 && b > 0.2 && h < 0.01 && t < 0.01) }'
