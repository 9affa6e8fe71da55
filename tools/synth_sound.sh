#!/usr/bin/env bash
# synth_sound.sh SOX RECIPE OUT.wav
# Builds one sound effect from its recipe. A recipe is a text file of lines:
#   layer <sox synth arguments and effects>   one voice, rendered from silence
#   post  <sox effects>                       applied to the mix of all layers
# '#' starts a comment. Keep every gain inside a layer at or below 0 dB (a layer is clipped
# at full scale); layers are mixed at half level each into a floating-point mix, so a post
# 'gain -n' sets the final level. The result is 44.1 kHz, 16-bit mono, the same on every run
# (sox -R seeds the noise generators), and is written only when every step succeeded.
set -euo pipefail
sox="$1"; recipe="$2"; out="$3"

tmp="$(mktemp -d "$(dirname "$out")/.synth.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT

layers=()
post=()
lineno=0
while IFS= read -r line || [ -n "$line" ]; do
  lineno=$((lineno + 1))
  line="${line%%#*}"
  read -ra words <<< "$line"
  [ ${#words[@]} -eq 0 ] && continue
  case "${words[0]}" in
    layer)
      f="$tmp/layer${#layers[@]}.wav"
      "$sox" -R -r 44100 -c 1 -n -r 44100 -c 1 -b 16 "$f" "${words[@]:1}"
      layers+=("$f")
      ;;
    post)
      post+=("${words[@]:1}")
      ;;
    *)
      echo "$recipe:$lineno: expected 'layer' or 'post'" >&2
      exit 1
      ;;
  esac
done < "$recipe"

if [ ${#layers[@]} -eq 0 ]; then
  echo "$recipe: no layer" >&2
  exit 1
fi

inputs=()
for f in "${layers[@]}"; do inputs+=(-v 0.5 "$f"); done
mix=(-m)
[ ${#layers[@]} -eq 1 ] && mix=()
"$sox" -R "${mix[@]}" "${inputs[@]}" -e floating-point -b 32 "$tmp/mix.wav"
"$sox" -R "$tmp/mix.wav" -r 44100 -c 1 -b 16 -e signed-integer "$tmp/out.wav" "${post[@]}"
mv "$tmp/out.wav" "$out"
