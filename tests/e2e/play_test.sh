#!/usr/bin/env bash
# A user's first minute: the intro (8.2 s of fixed steps, never shorter however busy the
# machine), "Click To Continue", a click on a fret and a key, each heard at its pitch in the
# recorded audio. A start with --skip-intro shows the screen the intro ends on, exactly.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"

# The screen as the report has it: mode, message, settings, chords, scene and menus.
screen() { grep -E '^(mode|message|setting|slot|pick|gui) ' "$E2E_DIR/state"; }

e2e_start skipped
e2e_wait_mode continue
screen >"$E2E_DIR/skipped.screen"
e2e_stop

e2e_start_with_intro play
e2e_wait_mode demo 10
e2e_wait_mode continue 30
intro=$(e2e_elapsed)
echo "intro: $intro s from the first frame to Click To Continue"
awk -v t="$intro" 'BEGIN { exit !(t > 7.9) }' || e2e_fail "the intro ended after $intro s, not 8.2"
screen >"$E2E_DIR/intro.screen"
cmp -s "$E2E_DIR/intro.screen" "$E2E_DIR/skipped.screen" ||
  e2e_fail "--skip-intro shows another screen: $(diff "$E2E_DIR/intro.screen" "$E2E_DIR/skipped.screen" | head -n 4 | tr '\n' ' ')"
e2e_continue_to_ready
[ "$(e2e_state | sed -n 2p)" = "message Ready" ] || e2e_fail "no Ready after the click"

# A fret of string 1 (low E) in view: collider N sounds note id 12 + N.
read -r fret x y < <(e2e_visible_fret 1)
[ -n "$fret" ] || e2e_fail "no fret of string 1 on screen"
fret_hz=$(e2e_fret_hz "$fret")
e2e_click "$x" "$y"
e2e_state_has 'message S. 1.*' || e2e_fail "the fret played nothing: $(e2e_state | sed -n 2p)"
e2e_wait_notes 1
e2e_wait_quiet

# Tab plays note 28 on string 1: E2, 164.81 Hz.
e2e_key Tab
e2e_state_has 'message S. 1\\nE2' || e2e_fail "Tab did not play E2"
e2e_wait_notes 2
e2e_stop

mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.01)
[ "${#onsets[@]}" -ge 2 ] || e2e_fail "expected two notes in the audio, heard ${#onsets[@]}"
for i in 0 1; do
  start=$(awk -v t="${onsets[$i]}" 'BEGIN { print t + 0.1 }')
  read -r rms f0 < <(e2e_pitch_after "$start" 0.4)
  want=$([ "$i" -eq 0 ] && echo "$fret_hz" || echo 164.81)
  echo "note $i: onset ${onsets[$i]} s, rms $rms, f0 $f0 Hz (want $want)"
  e2e_expect_pitch "$f0" "$want" 0.02
done
echo "e2e play: 4 passed, 0 failed"
