#!/usr/bin/env bash
# The strum pattern heard from outside: "D-DU-UDU" at 120 BPM started on the rhythm screen plays
# the selected chord (A) for 8 bars, the metronome turned off in the options so that only strums
# sound. In the recording every strum heard begins on the 250 ms grid of eighths, counted from
# the first, within 2 ms, and none on a rest; most strokes are heard; the strums sound the
# chord's pitch classes (A, C# and E).
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/strum_lib.sh"
e2e_setup "$1"

e2e_start pattern --tempo 120 --strum-pattern D-DU-UDU
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
strum_metronome_off
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button Strum
e2e_state | grep -c "^gui button .* Stop$" >/dev/null || e2e_fail "no Stop button once strumming"

strum_wait_8_bars
e2e_click_gui button Stop
e2e_stop
strum_expect_grid
strum_expect_pitch_classes A 1 4 9
echo "e2e strum pattern: 3 passed, 0 failed"
