#!/usr/bin/env bash
# The strum pattern heard from outside: "D-DU-UDU" at 120 BPM started on the rhythm screen plays
# the selected chord (A) for 8 bars, the metronome turned off in the options so that only strums
# sound. In the recording every strum heard begins on the 250 ms grid of eighths, counted from
# the first, within 2 ms, and none on a rest; every down-stroke of the 8 bars is heard, and the
# up-strokes after a rest (an up-stroke an eighth after a down-stroke hides in its ring); each
# strum sounds the chord's pitch classes (A, C# and E).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"

e2e_start pattern --tempo 120 --strum-pattern D-DU-UDU
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
# The "Off" of the metronome's row: the "Off" button level with its caption.
e2e_scroll_to button "Metronome Click"
off=$(e2e_state | awk '
  $1 == "gui" && $2 == "button" && $NF == "Click" && $(NF - 1) == "Metronome" { y = $4 }
  $1 == "gui" && $2 == "button" && $7 == "Off" { off[$4] = int($3 + $5 / 2) " " int($4 + $6 / 2) }
  END { print off[y] }')
[ -n "$off" ] || e2e_fail "no Off in the metronome's row"
# shellcheck disable=SC2086
e2e_click $off
sleep 0.3
[ "$(e2e_setting metronome)" = no ] || e2e_fail "the metronome is still on"
xdotool mousemove --sync 640 360
for _ in $(seq 60); do xdotool click 4; done  # back to the top, to the guitar mode row
sleep 0.3
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button Strum
e2e_state | grep -c "^gui button .* Stop$" >/dev/null || e2e_fail "no Stop button once strumming"

# Until the recording holds 8 bars of 2 s after the first strum.
bytes_per_second=$((48000 * 2 * 4))
first_ms=""
for _ in $(seq 400); do
  first_ms=$("$PROBE" "$AUDIO_FILE" --attacks 3 | awk 'NR == 1 { print $1 }')
  if [ -n "$first_ms" ]; then
    size=$(stat -c %s "$AUDIO_FILE")
    awk -v size="$size" -v rate="$bytes_per_second" -v first="$first_ms" \
      'BEGIN { exit !(size / rate * 1000 > first + 16500) }' && break
  fi
  sleep 0.1
done
[ -n "$first_ms" ] || e2e_fail "no strum in the recording"
e2e_click_gui button Stop
e2e_stop

# Strikes closer than 60 ms belong to one strum. Its first strike heard must lie within 2 ms of
# a stroke's step of the bar (0 D, 2 D, 3 U, 5 U, 6 D, 7 U; none on a rest), or of one of its
# later strings, 6.25 ms apart at this tempo: a low string struck again as it rings can hide.
"$PROBE" "$AUDIO_FILE" --attacks 1.5 >"$E2E_DIR/attacks"
report=$(awk -v first="$first_ms" '
  $1 >= first - 1 && $1 < first + 16000 - 50 {
    if (last == "" || $1 - last > 60) onset[++n] = $1
    last = $1
  }
  END {
    split("D - D U - U D U", kind, " ")
    worst = 0; down = 0; up = 0; wrong = ""; later = 0
    for (i = 1; i <= n; i++) {
      t = onset[i] - first
      step = int(t / 250 + 0.25)
      string = int((t - step * 250) / 6.25 + 0.5)
      off = t - step * 250 - string * 6.25; if (off < 0) off = -off
      if (off > worst) worst = off
      if (string > 0) later++
      k = kind[step % 8 + 1]
      if (off > 2 || k == "-" || string > 4) wrong = wrong " " sprintf("%.2f", t)
      if (k == "D") down++
      if (k == "U") up++
    }
    printf "%d %d %.2f %d %s\n", down, up, worst, later, wrong
  }' "$E2E_DIR/attacks")
read -r down up worst later wrong <<<"$report"
echo "strums heard: $down of 24 down-strokes, $up of 24 up-strokes ($later first heard at a later" \
  "string); worst distance from the grid $worst ms"
[ -z "$wrong" ] || e2e_fail "strums off the grid or on a rest, at ms from the first:$wrong"
[ "$down" -eq 24 ] || e2e_fail "heard $down of the 24 down-strokes"
[ "$up" -ge 8 ] || e2e_fail "heard $up up-strokes, not even the 8 after a rest"

# The pitch classes of the chord in three bars, just after a strum's first strike: A, C# and E
# each hold a tenth of the amplitude or more, and together most of it (the rest is their
# overtones, B and G#).
for bar in 0 3 7; do
  at=$(awk -v first="$first_ms" -v bar="$bar" 'BEGIN { print (first + bar * 2000 + 20) / 1000 }')
  read -r -a chroma < <("$PROBE" "$AUDIO_FILE" --chroma "$at")
  awk -v cs="${chroma[1]}" -v e="${chroma[4]}" -v a="${chroma[9]}" \
    'BEGIN { exit !(cs >= 0.1 && e >= 0.1 && a >= 0.1 && cs + e + a >= 0.6) }' ||
    e2e_fail "bar $bar sounds pitch classes ${chroma[*]} (C first), not A, C# and E"
  echo "bar $bar: C# ${chroma[1]}, E ${chroma[4]}, A ${chroma[9]} of the amplitude"
done
echo "e2e strum pattern: 3 passed, 0 failed"
