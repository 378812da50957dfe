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

expect_onsets 3
expect_bend_and_slide
expect_vibrato 2 "$vibrato_note"
echo "e2e touch articulation: passed"
