# Hearing a strum pattern in the recording, for the end-to-end tests of the right hand: "D-DU-UDU"
# at 120 BPM, 8 bars. Source it after e2e_lib.sh.

# strum_metronome_off: on the options screen, the "Off" of the metronome's row (the "Off" level
# with its caption), then back to the top of the options.
strum_metronome_off() {
  local off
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
  xdotool mousemove --sync $((E2E_WIDTH / 2)) $((E2E_HEIGHT / 2))
  for _ in $(seq 60); do xdotool click 4; done
  sleep 0.3
}

# strum_mark_start: call just before the pattern starts; its first strike is looked for after.
strum_mark_start() {
  STRUM_AFTER_MS=$(awk -v size="$(stat -c %s "$AUDIO_FILE")" 'BEGIN { print size / (48000 * 8) * 1000 }')
}

# strum_wait_8_bars: waits until the recording holds 8 bars of 2 s after the first strike since
# strum_mark_start; sets STRUM_FIRST_MS, that strike's time in the recording.
strum_wait_8_bars() {
  local bytes_per_second=$((48000 * 2 * 4)) size
  STRUM_FIRST_MS=""
  for _ in $(seq 400); do
    STRUM_FIRST_MS=$("$PROBE" "$AUDIO_FILE" --attacks 1.5 |
      awk -v after="${STRUM_AFTER_MS:-0}" '$1 > after { print $1; exit }')
    if [ -n "$STRUM_FIRST_MS" ]; then
      size=$(stat -c %s "$AUDIO_FILE")
      awk -v size="$size" -v rate="$bytes_per_second" -v first="$STRUM_FIRST_MS" \
        'BEGIN { exit !(size / rate * 1000 > first + 16500) }' && return 0
    fi
    sleep 0.1
  done
  [ -n "$STRUM_FIRST_MS" ] || e2e_fail "no strum in the recording"
  e2e_fail "the recording did not grow to 8 bars"
}

# strum_expect_grid: every strum heard in the 8 bars from STRUM_FIRST_MS begins on the 250 ms
# grid within 2 ms (and the probe's 0.5 ms steps) and none on a rest; from the second bar on, a
# strum first heard at the same string a bar later is heard 2000 ms on, within 0.5 ms (the first
# bar may begin on another chord); most of the 48 strokes are heard (a stroke that strikes strings
# still ringing loud from the last one can hide in their ring).
# Strikes closer than 60 ms belong to one strum; its first strike heard must lie within 2 ms of
# a stroke's step of the bar (0 D, 2 D, 3 U, 5 U, 6 D, 7 U), or of one of its later strings,
# 6.25 ms apart at this tempo: a low string struck again as it rings can hide.
strum_expect_grid() {
  local report down up worst drift later wrong
  "$PROBE" "$AUDIO_FILE" --attacks 1.5 >"$E2E_DIR/attacks"
  report=$(awk -v first="$STRUM_FIRST_MS" '
    $1 >= first - 1 && $1 < first + 16000 - 50 {
      if (last == "" || $1 - last > 60) onset[++n] = $1
      last = $1
    }
    END {
      split("D - D U - U D U", kind, " ")
      worst = 0; drift = 0; down = 0; up = 0; wrong = ""; later = 0
      for (i = 1; i <= n; i++) {
        t = onset[i] - first
        step = int(t / 250 + 0.25)
        string = int((t - step * 250) / 6.25 + 0.5)
        off = t - step * 250 - string * 6.25; if (off < 0) off = -off
        if (off > worst) worst = off
        if (string > 0) later++
        k = kind[step % 8 + 1]
        if (off > 2.5 || k == "-" || string > 5) wrong = wrong " " sprintf("%.2f", t)
        if (k == "D") down++
        if (k == "U") up++
        heard[step, string] = t
      }
      for (key in heard) {
        split(key, part, SUBSEP)
        if (part[1] >= 8 && (part[1] + 8, part[2]) in heard) {
          d = heard[part[1] + 8, part[2]] - heard[key] - 2000; if (d < 0) d = -d
          if (d > drift) drift = d
        }
      }
      printf "%d %d %.2f %.2f %d %s\n", down, up, worst, drift, later, wrong
    }' "$E2E_DIR/attacks")
  read -r down up worst drift later wrong <<<"$report"
  echo "strums heard: $down of 24 down-strokes, $up of 24 up-strokes ($later first heard at a" \
    "later string); worst distance from the grid $worst ms, from the bar before $drift ms"
  [ -z "$wrong" ] || e2e_fail "strums off the grid or on a rest, at ms from the first:$wrong"
  awk -v d="$drift" 'BEGIN { exit !(d <= 0.5) }' || e2e_fail "a strum moved $drift ms from a bar to the next"
  [ $((down + up)) -ge 30 ] || e2e_fail "heard only $((down + up)) of the 48 strokes"
}

# strum_expect_pitch_classes NAME CLASS...: in bars 1, 4 and 8 (or the bars, counted from 0, in
# STRUM_BARS), just after the first strike,
# each of the chord's pitch classes (0 is C) holds a tenth of the amplitude or more, and
# together most of it (the rest is their overtones).
strum_expect_pitch_classes() {
  local name="$1" bar at sum
  shift
  for bar in ${STRUM_BARS:-0 3 7}; do
    at=$(awk -v first="$STRUM_FIRST_MS" -v bar="$bar" 'BEGIN { print (first + bar * 2000 + 20) / 1000 }')
    read -r -a chroma < <("$PROBE" "$AUDIO_FILE" --chroma "$at")
    sum=0
    for class in "$@"; do
      awk -v c="${chroma[$class]}" 'BEGIN { exit !(c >= 0.1) }' ||
        e2e_fail "bar $bar of $name: pitch class $class holds ${chroma[$class]} (${chroma[*]})"
      sum=$(awk -v a="$sum" -v b="${chroma[$class]}" 'BEGIN { print a + b }')
    done
    awk -v sum="$sum" 'BEGIN { exit !(sum >= 0.6) }' ||
      e2e_fail "bar $bar of $name: its pitch classes hold only $sum (${chroma[*]})"
    echo "bar $bar of $name: its pitch classes hold $sum of the amplitude"
  done
}
