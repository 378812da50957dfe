#!/usr/bin/env bash
# Notes that move without a new pick, heard in the recording as a pitch track over time and the
# strength of each rise in level: a press held on a fret and pushed across to the next string
# bends two semitones up and back; a drag along a string glides two frets up by legato; a second
# key on a string hammers on and lifting it pulls off; a small back-and-forth along the string
# shakes the pitch around the note. Each sounds one attack only, where it was picked. A note
# struck with Shift held is muted by the palm and dies away at once.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/articulation_lib.sh"
e2e_setup "$1"

# E holds note 33 on string 2, R hammers on to 35 and pulls off again.
hammer() {
  xdotool keydown e
  wait_played 2
  sleep 0.4
  xdotool keydown r
  sleep 0.5
  xdotool keyup r
  sleep 0.5
  xdotool keyup e
  sleep 1.5
}

# Shift held while E strikes: the palm mutes the note; it is held a second, as long as the
# others, yet dies away.
palm_mute() {
  xdotool keydown shift keydown e
  wait_played 2
  sleep 1
  xdotool keyup e keyup shift
  sleep 1
}

e2e_start articulation
e2e_continue_to_ready
[ "$(e2e_setting legato)" = no ] || e2e_fail "legato is '$(e2e_setting legato)' by default"
e2e_switch_row Legato On legato yes
bend
slide
hammer
vibrato
palm_mute
e2e_stop

expect_onsets 5
expect_bend_and_slide
echo "hammer-on and pull-off"
expect_track 2 1.8 "$(note_hz 33)" "$(note_hz 35)" "$(note_hz 33)"

expect_vibrato 3 "$vibrato_note"
# Palm mute: 20 dB below its peak within 0.4 s, while the key is still down (an open note held
# rings on for over a second).
"$PROBE" "$AUDIO_FILE" --track "${onsets[4]}" 1.0 >"$E2E_DIR/track4"
awk -v start="${onsets[4]}" '
  $2 > peak { peak = $2 }
  peak > 0 && $2 < 0.1 * peak && fall == "" { fall = $1 - start }
  END { printf "palm mute: 20 dB down after %s s\n", fall; exit !(fall != "" && fall < 0.4) }' \
  "$E2E_DIR/track4" || e2e_fail "the muted note rings on: $(tr '\n' ';' <"$E2E_DIR/track4")"
echo "e2e articulation: passed"
