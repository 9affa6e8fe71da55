#!/usr/bin/env bash
# synth_music.sh SOX LAME SCORE OUT.mp3
# Renders a looping music track from its score and encodes it as MP3. A score is a text
# file of lines (a word starting with '#' starts a comment, so C#4 is a note):
#   tempo <beats per minute>
#   steps <steps per beat>                     (4: a step is a sixteenth note)
#   length <steps>                             the loop's length
#   voice <name> <wave> <gain dB> [effects]    wave: sine square triangle sawtooth pluck drums
#   <name>: <token> ...                        the voice's notes, appended in order
#   master <effects>                           applied to the mix
# A token is a note (C4, F#3, Bb2) or a rest (-), with an optional length in steps (C4:3,
# -:8); a drums voice plays K (kick), S (snare), H (closed hat), O (open hat).
# The loop is rendered twice and the second copy kept, so tails that ring over the loop
# point are heard at its start, as they are when it loops; both ends get a few
# milliseconds of fade so a player that leaves a gap at the loop point does not click.
set -euo pipefail
sox="$1"; lame="$2"; score="$3"; out="$4"

tmp="$(mktemp -d "$(dirname "$out")/.music.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "$score: $*" >&2; exit 1; }

tempo=120; steps=4; length=0
declare -A wave gain fx notes
order=()
master=()
while IFS= read -r line || [ -n "$line" ]; do
  read -ra w <<< "$line"
  for i in "${!w[@]}"; do   # a word that starts with '#' starts a comment
    if [[ "${w[$i]}" == \#* ]]; then w=("${w[@]:0:$i}"); break; fi
  done
  [ ${#w[@]} -eq 0 ] && continue
  case "${w[0]}" in
    tempo) tempo="${w[1]}" ;;
    steps) steps="${w[1]}" ;;
    length) length="${w[1]}" ;;
    voice)
      [ ${#w[@]} -ge 4 ] || fail "voice needs a name, a wave and a gain"
      order+=("${w[1]}"); wave[${w[1]}]="${w[2]}"; gain[${w[1]}]="${w[3]}"
      fx[${w[1]}]="${w[*]:4}"; notes[${w[1]}]="" ;;
    master) master=("${w[@]:1}") ;;
    *:)
      v="${w[0]%:}"
      [ -n "${wave[$v]+x}" ] || fail "notes for the unknown voice $v"
      notes[$v]="${notes[$v]} ${w[*]:1}" ;;
    *) fail "cannot read '${w[*]}'" ;;
  esac
done < "$score"
[ "$length" -gt 0 ] || fail "no length"
[ ${#order[@]} -gt 0 ] || fail "no voice"

# Every length is a whole number of samples, so all voices stay in step.
rate=44100
step=$(( (rate * 60 + tempo * steps / 2) / (tempo * steps) ))
loop=$(( step * length ))

# semitones from A4 of a note name such as C#4 or Bb2, into $semi
semitones() {
  local n="$1" base acc=0
  case "${n:0:1}" in C) base=-9;; D) base=-7;; E) base=-5;; F) base=-4;; G) base=-2;; A) base=0;; B) base=2;;
    *) fail "bad note $1";; esac
  n="${n:1}"
  case "$n" in \#*) acc=1; n="${n:1}";; b*) acc=-1; n="${n:1}";; esac
  [[ "$n" =~ ^[0-9]$ ]] || fail "bad octave in $1"
  semi=$((base + acc + (n - 4) * 12))
}

mixin=()
for v in "${order[@]}"; do
  chain=()
  total=0
  for pass in 1 2; do
    for tok in ${notes[$v]}; do
      name="${tok%%:*}"; len=1
      [[ "$tok" == *:* ]] && len="${tok##*:}"
      [[ "$len" =~ ^[0-9]+$ ]] && [ "$len" -gt 0 ] || fail "bad length in $tok"
      total=$((total + len))
      n=$((step * len))
      d="${n}s"
      [ ${#chain[@]} -gt 0 ] && chain+=(":")
      if [ "$name" = "-" ]; then
        chain+=(synth "$d" sine 0 gain -200)
      elif [ "${wave[$v]}" = "drums" ]; then
        case "$name" in                       # hit length in samples, then the sound
          K) hit=6174; gen=(sine 160+45); hfx=(gain -1) ;;
          S) hit=5292; gen=(noise); hfx=(gain -9 lowpass 5000 highpass 700) ;;
          H) hit=1544; gen=(noise); hfx=(gain -22 highpass 8000) ;;
          O) hit=6615; gen=(noise); hfx=(gain -24 highpass 7000) ;;
          *) fail "unknown drum $name" ;;
        esac
        [ $hit -gt $n ] && hit=$n
        chain+=(synth "${hit}s" "${gen[@]}" "${hfx[@]}" fade q 22s "${hit}s" "$((hit - 22))s")
        [ $hit -lt $n ] && chain+=(pad 0 "$((n - hit))s")
      else
        semitones "$name"
        rel=$((n * 35 / 100)); [ $rel -gt 5292 ] && rel=5292   # at most 0.12 s
        chain+=(synth "$d" "${wave[$v]}" "%$semi" fade q 176s "$d" "${rel}s" gain -3)
      fi
    done
  done
  [ "$total" -eq $((2 * length)) ] || fail "voice $v has $((total / 2)) steps, the loop has $length"
  read -ra vfx <<< "${fx[$v]}"
  "$sox" -D -r $rate -c 1 -n -r $rate -c 1 -b 16 "$tmp/$v.wav" "${chain[@]}"
  "$sox" -D "$tmp/$v.wav" "$tmp/$v-fx.wav" gain "${gain[$v]}" "${vfx[@]}" trim 0 "$((2 * loop))s"
  mixin+=(-v 0.5 "$tmp/$v-fx.wav")
done

mix=(-m)
[ ${#order[@]} -eq 1 ] && mix=()
"$sox" "${mix[@]}" "${mixin[@]}" -r $rate -c 2 -b 16 "$tmp/both.wav" "${master[@]}"
"$sox" "$tmp/both.wav" "$tmp/loop.wav" trim "${loop}s" "${loop}s" fade q 265s "${loop}s" 265s
"$lame" --quiet --noreplaygain -b 160 "$tmp/loop.wav" "$tmp/out.mp3"
mv "$tmp/out.mp3" "$out"
