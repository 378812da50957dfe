#!/usr/bin/env bash
# With --touch the pointer is a finger of a touch screen (SDL's touches come from touch devices
# of XInput2, which Xvfb has none of, and xdotool cannot make): a finger held on a fret and pushed
# across to the next string bends two semitones up and back, one dragged along a string glides
# two frets up by legato, and a small back-and-forth along it shakes the pitch around the note,
# each heard in the recording with one attack only, where it was picked.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/articulation_lib.sh"
e2e_setup "$1"

e2e_start touch --touch
e2e_continue_to_ready
e2e_switch_row Legato On legato yes
e2e_switch_row "Finger Bends" On fingerBends yes
bend
slide
vibrato
e2e_stop

mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.01)
echo "onsets: ${onsets[*]}"
[ "${#onsets[@]}" -eq 3 ] || e2e_fail "expected 3 picked notes, heard ${#onsets[@]}: ${onsets[*]}"
b=$(note_hz "$bend_note")
echo "bend from $b Hz"
expect_track 0 3.0 "$b" "$(awk -v f="$b" 'BEGIN { print f * 2 ^ (2 / 12) }')" "$b"
s=$(note_hz "$slide_note")
echo "slide from $s Hz"
expect_track 1 2.4 "$s" "$(awk -v f="$s" 'BEGIN { print f * 2 ^ (2 / 12) }')"
expect_vibrato 2 "$vibrato_note"
echo "e2e touch articulation: passed"
