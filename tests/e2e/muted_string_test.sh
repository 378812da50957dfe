#!/usr/bin/env bash
# Rhythm guitar, then back to lead play in two-hands mode: a string that the last chord of the
# grid did not play sounds its open note on the strip, not the semitone below.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"

e2e_start muted
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
# Slot 0 of the standard group, A, leaves the low E string unplayed.
[ "$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $3 }')" = "-1|0|2|2|2|0" ] ||
  e2e_fail "slot 0 is not A with the low E string muted"
e2e_click_gui button A
e2e_click_gui button Back
e2e_wait_mode ready 5
[ "$(e2e_setting twoHands)" = yes ] || e2e_fail "rhythm guitar left two-hands mode off"

# The strip's string 1 (tag 7) is named like the open low E string's fret collider.
at=$(e2e_state | awk '$1 == "pick" && $2 == 7 { printf "%d %d\n", $4 + $6 / 2, $5 + $7 / 2; exit }')
[ -n "$at" ] || e2e_fail "no strip string 1 on the play screen"
# shellcheck disable=SC2086
e2e_click $at
e2e_state_has 'message S. 1\\nE1' || e2e_fail "the strip said $(e2e_state | sed -n 2p)"
e2e_wait_audio 0.7
e2e_stop

mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.01)
[ "${#onsets[@]}" -ge 1 ] || e2e_fail "the strip sounded nothing"
last=${onsets[$((${#onsets[@]} - 1))]}
read -r rms f0 < <(e2e_pitch_after "$(awk -v t="$last" 'BEGIN { print t + 0.1 }')" 0.5)
echo "strip string 1: onset $last s, rms $rms, f0 $f0 Hz (want 82.41)"
e2e_expect_pitch "$f0" 82.41 0.02
echo "e2e muted string: 1 passed, 0 failed"
