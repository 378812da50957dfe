#!/usr/bin/env bash
# C major's notes played on the neck are named "C" beside the status badge. The strum pattern
# heard from outside: "D-DU-UDU" at 120 BPM started on the rhythm screen plays
# the selected chord (A) for 8 bars, the metronome turned off in the options so that only strums
# sound. In the recording every strum heard begins on the 250 ms grid of eighths, counted from
# the first, within 2 ms, and none on a rest; most strokes are heard; the strums sound the
# chord's pitch classes (A, C# and E).
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/strum_lib.sh"
e2e_setup "$1"

e2e_start pattern --tempo 120 --strum-pattern D-DU-UDU
e2e_continue_to_ready

# First, C major's notes played on the neck (x35553, frets 3 and 5 in view) are named "C" beside
# the status badge, with their box.
for fret in "2 12" "3 19" "4 24" "5 28"; do
  # shellcheck disable=SC2086
  e2e_click $(e2e_pick_centre $fret)
done
sleep 0.3
named=$(e2e_state | awk -v h="$E2E_HEIGHT" '$1 == "gui" && $2 == "label" && $4 == 0 && $3 > 0.1 * h { print $7; exit }')
[ "$named" = C ] || e2e_fail "C major on the neck named '$named'"
e2e_state | grep -c "^gui chordbox .* -1|3|5|5|5|-1 from 3 rows 4$" >/dev/null ||
  e2e_fail "no box of x35553: $(e2e_state | grep chordbox)"
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
strum_metronome_off
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
strum_mark_start
e2e_click_gui button Strum
e2e_state | grep -c "^gui button .* Stop$" >/dev/null || e2e_fail "no Stop button once strumming"

strum_wait_8_bars
e2e_click_gui button Stop
e2e_stop
strum_expect_grid
strum_expect_pitch_classes A 1 4 9
echo "e2e strum pattern: 4 passed, 0 failed"
