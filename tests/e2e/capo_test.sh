#!/usr/bin/env bash
# The capo as a player hears it: put on at fret 3 from the options, it raises the open strings
# of the strip and the chords strummed on it by three semitones, the frets behind it are dead,
# the frets above it keep their pitch, and it is still on after a restart. Three cases: the capo
# put on from the options (the strip, and the restart), and with it already stored, the frets
# around it and the chords of rhythm guitar.
# Usage: capo_test.sh PLECTRUM [options|frets|chords] (without a case: each in turn)
# ctest cases: options frets chords
source "$(dirname "$0")/e2e_lib.sh"
if [ -z "${2:-}" ]; then
  for case in options frets chords; do bash "$0" "$1" "$case" || exit 1; done
  exit 0
fi
e2e_setup "$1"
shots="${E2E_SCREENSHOTS:-$E2E_DIR/shots}"
mkdir -p "$shots"

# The centre of the first picture button drawn after the control with this caption ("x y").
image_after() {
  e2e_state | CAPTION="$1" awk '
    BEGIN { caption = ENVIRON["CAPTION"] }
    $1 == "gui" {
      text = $0
      sub(/^gui [a-z]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ /, "", text)
      if (text == caption) found = 1
      else if (found && $2 == "image") { printf "%d %d\n", $3 + $5 / 2, $4 + $6 / 2; exit }
    }'
}

# note_hz NOTE_ID: the pitch of a note id (MIDI note id + 24).
note_hz() { awk -v n="$1" 'BEGIN { printf "%.2f\n", 440 * 2 ^ ((n + 24 - 69) / 12) }'; }

# The options open where they were left; the wheel takes them back to the top.
to_options() {
  e2e_click_gui image "$(e2e_gear_caption)"
  e2e_wait_mode options 5
  e2e_pointer_to $((E2E_WIDTH / 2)) $((E2E_HEIGHT / 2))
  e2e_wheel 4 40
}

back_to_ready() {
  e2e_click_gui button Back 3  # the top bar's, beside the window with its own two
  e2e_wait_mode ready
}

strike_strip() {  # STRING
  local at
  at=$(e2e_state | awk -v tag="$(($1 + 6))" \
    '$1 == "pick" && $2 == tag { printf "%d %d\n", $4 + $6 / 2, $5 + $7 / 2; exit }')
  [ -n "$at" ] || e2e_fail "no strip string $1 on screen"
  local sounds
  sounds=$(e2e_sounds)
  # shellcheck disable=SC2086
  e2e_click $at
  e2e_wait_rung_out "$sounds"  # the note rings out, so the next one starts from quiet
}

expected=()
case "$2" in
  options)
    e2e_start capo
    e2e_continue_to_ready
    to_options
    e2e_scroll_to button On 1
    e2e_click_gui button On 1  # two hands: the strip shows in lead play
    e2e_scroll_to button "Capo = None"
    for fret in 1 2 3; do
      # shellcheck disable=SC2046
      e2e_click $(image_after "Capo = $([ "$fret" -eq 1 ] && echo None || echo "Fret $((fret - 1))")")
    done
    [ "$(e2e_setting capoFret)" = 3 ] || e2e_fail "the capo is at '$(e2e_setting capoFret)', not 3"
    back_to_ready
    # The open low E rings three semitones up: note 16 + 3.
    strike_strip 1
    e2e_state_has 'message S. 1\\nG1' || e2e_fail "the strip's low E did not name G1"
    expected+=("$(note_hz 19)")
    e2e_stop
    e2e_expect_notes "${expected[@]}"
    # The capo is kept across a restart.
    e2e_start again
    e2e_wait_mode continue 30
    [ "$(e2e_setting capoFret)" = 3 ] || e2e_fail "the capo came back at '$(e2e_setting capoFret)'"
    e2e_stop
    checks=3
    ;;
  frets)
    # One-hand play; the view pans to the head, where the capo shows across the neck at fret 3.
    e2e_store capoFret 3
    e2e_start capo
    e2e_continue_to_ready
    read -r sx sy sw sh < <(e2e_state | awk '$1 == "pick" && $3 == "miniGuitar" { print $4, $5, $6, $7 }')
    e2e_click $((E2E_WIDTH * 21 / 100)) $((sy + sh / 2))
    e2e_screenshot "$shots/capo.png"
    before=$(e2e_state | sed -n 2p)
    # shellcheck disable=SC2046
    e2e_click $(e2e_pick_centre 2 11)  # fret 2 of the A string, behind the capo
    [ "$(e2e_state | sed -n 2p)" = "$before" ] || e2e_fail "a fret behind the capo played"
    # shellcheck disable=SC2046
    e2e_click $(e2e_pick_centre 2 12)  # fret 3, where the capo sits: C2 as without a capo
    e2e_state_has 'message S. 2\\nC2' || e2e_fail "fret 3 of the A string did not play C2"
    expected+=("$(note_hz 24)")
    e2e_wait_notes 1
    e2e_stop
    e2e_expect_notes "${expected[@]}"
    checks=2
    ;;
  chords)
    # Rhythm guitar: chord A (-1 0 2 2 2 0) shaped above the capo sounds as C; string 5 is D#3 + 2.
    e2e_store capoFret 3
    e2e_start capo
    e2e_continue_to_ready
    to_options
    e2e_click_gui image "$(e2e_rhythm_caption)"
    e2e_wait_mode rhythm
    strike_strip 5
    expected+=("$(note_hz $((35 + 3 + 2)))")
    # Chord C (-1 3 2 0 1 0): string 5 at fret 1 above the capo.
    e2e_click_gui button C
    strike_strip 5
    expected+=("$(note_hz $((35 + 3 + 1)))")
    e2e_stop
    e2e_expect_notes "${expected[@]}"
    checks=2
    ;;
  *) e2e_fail "no case '$2' (options, frets or chords)" ;;
esac
echo "e2e capo $2: $checks passed, 0 failed"
