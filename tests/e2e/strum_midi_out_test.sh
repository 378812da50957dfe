#!/usr/bin/env bash
# The right hand's strums as a user's other music software hears them, on a private JACK server:
# "D-DU-UDU" at 120 BPM started on the rhythm screen on the E chord goes out on MIDI as clicked
# notes do, each string on its channel in guitar order (the low E on channel 6), a down-stroke
# from the low E up, an up-stroke from the high E over the top strings, every note let go again;
# and the take recorded meanwhile holds the same strums in its MIDI file, each stroke on the
# 250 ms grid of eighths, its strings 6.25 ms apart, none on a rest. A chord held on MIDI input
# with --midi-chords is strummed out in the same way.
source "$(dirname "$0")/private_shm.sh"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/midi_lib.sh"
e2e_setup "$1"
midi_setup
midi_start_jack 256
TAKE_PROBE="${E2E_TAKE_PROBE:?the take probe binary}"

# The messages heard since the mark in decimal: "MS STATUS DATA1 DATA2".
heard_decimal() {
  midi_heard | awk '
    function digit(h, i) { return index("0123456789abcdef", substr(h, i, 1)) - 1 }
    { print $1, digit($2, 1) * 16 + digit($2, 2), digit($3, 1) * 16 + digit($3, 2), digit($4, 1) * 16 + digit($4, 2) }'
}
# The note ons heard since the mark: "MS CHANNEL NOTE", the channel counted from 0.
heard_ons() { heard_decimal | awk '$2 >= 144 && $2 < 160 && $4 > 0 { print $1, $2 - 144, $3 }'; }
ons_reached() { [ "$(heard_ons | wc -l)" -ge "$1" ]; }
# Every note on heard since the mark has had its note off. A note off whose note on was not heard
# passes only when the server lost a late client's cycle (midi_xruns), which takes what was sent
# in it.
all_let_go() {
  heard_decimal | awk -v xruns="$(midi_xruns)" '$2 >= 128 && $2 < 160 {
      key = ($2 % 16) " " $3; on[key] += ($2 >= 144 && $4 > 0) ? 1 : -1 }
    END { for (k in on) if (on[k] > 0 || (on[k] < 0 && xruns == 0)) exit 1 }'
}

take="$E2E_DIR/strums.wav"
e2e_start strums --midi-api jack --tempo 120 --strum-pattern D-DU-UDU --record "$take"
midi_listen 120 timed
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button E
row=$(e2e_state | awk '$1 == "slot" && $NF == "E" { print $3; exit }')
[ -n "$row" ] || e2e_fail "no chord named E in the group"
# Per channel 0..5 (the high E first), the note its string plays in the chord, or -1.
chord=$(echo "$row" | awk -F'|' '{ split("40 45 50 55 59 64", open, " ")
  for (c = 0; c < 6; ++c) { s = 6 - c; printf "%d ", ($s == -1 ? -1 : open[s] + $s) } }')
echo "E is $row: notes by channel from 1: $chord"

midi_mark
e2e_click_gui button Strum
# Three bars and a half: the pattern's six strokes a bar strike 6 strings down, 4 up.
played=$(awk -v c="$chord" 'BEGIN { n = split(c, note, " "); for (i = 1; i <= n; ++i) if (note[i] >= 0) k++
  print int(3.5 * 3 * (k + (k > 4 ? 4 : k))) }')
e2e_poll 30 ons_reached "$played" || e2e_fail "heard $(heard_ons | wc -l) strummed notes on MIDI, not $played"
e2e_click_gui button Stop
e2e_poll 10 all_let_go || e2e_fail "strummed notes not let go on MIDI: $(midi_heard | tail -n 12 | tr '\n' ',')"
e2e_stop

# MIDI out: the notes of their strings, each stroke's strings in order, the strokes the
# pattern's, down and up in turn. They go out as the mixer plays them, on the mixer's clock: the
# figures printed are the time of a step fitted to them (250 ms when the sound card keeps time)
# and how far the strokes lie from that grid.
heard_ons >"$E2E_DIR/ons"
report=$(awk -v c="$chord" '
  BEGIN { split(c, note, " ") }
  {
    if (note[$2 + 1] != $3) wrong = wrong " ch" ($2 + 1) ":" $3
    if (last == "" || $1 - last > 60) { stroke[++n] = $1; way[n] = $2 == 5 ? "D" : "U" }
    else if (($2 - previous) * (way[n] == "D" ? 1 : -1) >= 0) disorder = disorder " " $1
    previous = $2; last = $1
  }
  END {
    split("0 2 3 5 6 7", onset, " "); split("D D U U D U", expected, " ")
    for (i = 1; i <= n; ++i) {
      ways = ways way[i]
      if (way[i] != expected[(i - 1) % 6 + 1]) wrongway = wrongway " " i
      step[i] = onset[(i - 1) % 6 + 1] + 8 * int((i - 1) / 6)
      sx += step[i]; sy += stroke[i]; sxx += step[i] ^ 2; sxy += step[i] * stroke[i]
    }
    b = (n * sxy - sx * sy) / (n * sxx - sx ^ 2); a = (sy - b * sx) / n
    for (i = 1; i <= n; ++i) { r = stroke[i] - a - b * step[i]; if (r < 0) r = -r; if (r > worst) worst = r }
    printf "%d %.1f %.1f %s|%s|%s|%s\n", n, b, worst, ways, wrong, disorder, wrongway
  }' "$E2E_DIR/ons")
IFS='|' read -r counts wrong disorder wrongway <<<"$report"
read -r strokes step_ms worst ways <<<"$counts"
echo "MIDI out: $(wc -l <"$E2E_DIR/ons") notes in $strokes strokes ($ways); a step of $step_ms ms" \
  "fitted, the furthest stroke $worst ms from that grid"
[ -z "$wrong" ] || e2e_fail "MIDI notes not their strings' chord notes:$wrong"
[ -z "$disorder" ] || e2e_fail "a stroke's strings out of order at ms:$disorder"
[ -z "$wrongway" ] || e2e_fail "MIDI strokes not the pattern's at strokes:$wrongway ($ways)"
[ "$strokes" -ge 18 ] || e2e_fail "only $strokes strokes heard on MIDI"

# The take's MIDI file: the same strokes, exactly on the grid.
"$TAKE_PROBE" "${take%.wav}.mid" >"$E2E_DIR/take_ons" || e2e_fail "the take's MIDI file cannot be read"
report=$(awk -v c="$chord" '
  BEGIN { split(c, note, " ") }
  {
    t = $2 * 1000
    if (note[$3 + 1] != $4) wrong = wrong " ch" ($3 + 1) ":" $4
    if (last == "" || t - last > 60) { stroke[++n] = t; strings = 0 }
    else if (t - last < 6.25 - 1.1 || t - last > 6.25 + 1.1) spread = spread " " t
    last = t
  }
  END {
    split("D - D U - U D U", kind, " ")
    for (i = 1; i <= n; ++i) {
      t = stroke[i] - stroke[1]; step = int(t / 250 + 0.5); off = t - step * 250
      if (off < 0) off = -off
      if (off > worst) worst = off
      if (kind[step % 8 + 1] == "-") rest = rest " " step
    }
    printf "%d %.2f |%s|%s|%s\n", n, worst, wrong, spread, rest
  }' "$E2E_DIR/take_ons")
IFS='|' read -r counts wrong spread rests <<<"$report"
read -r take_strokes worst <<<"$counts"
echo "take: $(wc -l <"$E2E_DIR/take_ons") notes in $take_strokes strokes, the furthest $worst ms from the grid"
[ -z "$wrong" ] || e2e_fail "the take's notes not their strings' chord notes:$wrong"
[ -z "$spread" ] || e2e_fail "the take's strings not 6.25 ms apart at ms:$spread"
[ -z "$rests" ] || e2e_fail "the take's strokes on rests at steps:$rests"
awk -v w="$worst" 'BEGIN { exit !(w <= 1.5) }' || e2e_fail "a stroke of the take $worst ms off the grid"
# MIDI sent to a JACK client late for its cycle is lost on a busy machine; the take loses none.
[ "$take_strokes" -ge "$strokes" ] || e2e_fail "the take holds $take_strokes strokes, MIDI out sent $strokes"

# ---- --midi-chords: a chord held on MIDI input is strummed once, and the strum goes out ----
kill "$MIDI_LISTENER_PID"  # its name goes to the next listener
wait "$MIDI_LISTENER_PID" 2>/dev/null || true
e2e_start chords --midi-api jack --midi-chords
midi_listen 60 timed
e2e_continue_to_ready
midi_mark
midi_send on 43 100 on 47 100 on 50 100 on 55 100 >/dev/null
e2e_poll 10 ons_reached 4 || e2e_fail "the chord held on MIDI was not strummed out: $(midi_heard | tr '\n' ',')"
sleep 0.5  # the stroke's last strings
midi_send off 43 off 47 off 50 off 55 >/dev/null
e2e_poll 10 all_let_go || e2e_fail "the strum of the MIDI chord not let go: $(midi_heard | tr '\n' ',')"
e2e_stop
heard_ons >"$E2E_DIR/chord_ons"
# One down-stroke of G's pitch classes (G, B, D), strings from the low one up, each on its own.
awk '{ pc = $3 % 12; if (pc != 7 && pc != 11 && pc != 2) wrong = wrong " " $3
       if (NR > 1 && $2 >= previous) disorder = 1; previous = $2; seen[$2]++ }
  END { for (c in seen) if (seen[c] > 1) disorder = 1
        printf "MIDI chord strummed out: %d notes\n", NR; exit !(NR >= 4 && wrong == "" && !disorder) }' \
  "$E2E_DIR/chord_ons" || e2e_fail "the MIDI chord's strum went out as: $(tr '\n' ',' <"$E2E_DIR/chord_ons")"
echo "e2e strum MIDI out: 3 passed, 0 failed"
