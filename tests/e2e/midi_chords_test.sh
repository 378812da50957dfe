#!/usr/bin/env bash
# Chords played on MIDI input, on a private JACK server: 20 chords sent as MIDI notes are named
# beside the status badge as the chord library names them; with --midi-chords a chord held on
# MIDI while the rhythm screen's pattern runs ("D-DU-UDU" at 120 BPM, 8 bars) is what the pattern
# strums: its strums heard on the eighth grid within 2 ms, with the held chord's pitch classes.
source "$(dirname "$0")/private_shm.sh"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/midi_lib.sh"
source "$(dirname "$0")/strum_lib.sh"
e2e_setup "$1"
midi_setup
midi_start_jack

# The name beside the badge: the label right of it in the top bar, or nothing.
chord_name() {
  e2e_state | awk -v h="$E2E_HEIGHT" '
    $1 == "gui" && $2 == "label" && $4 == 0 && $3 > 0.1 * h && $3 < 0.2 * h { print $7; exit }'
}

e2e_start names --midi-api jack
e2e_continue_to_ready
chords=(
  "C|48 52 55" "Am|45 52 57 60 64" "G|43 47 50 55 59 67" "D|50 57 62 66" "E|40 47 52 56 59 64"
  "Em|40 47 52 55 59 64" "F|41 48 53 57 60 65" "Dm|50 57 62 65" "A7|45 52 55 61 64"
  "E7|40 47 50 56 59 64" "D7|50 57 60 66" "CM7|48 52 55 59 64" "Am7|45 52 55 60 64"
  "Dsus4|50 57 62 67" "Asus2|45 52 57 59 64" "E5|40 47 52" "G/B|47 50 55 62 67"
  "Bm|47 54 59 62 66" "F#m|42 49 54 57 61 66" "Cadd9|48 52 55 62 64"
)
for chord in "${chords[@]}"; do
  name="${chord%%|*}"
  read -r -a notes <<<"${chord#*|}"
  on=() off=()
  for n in "${notes[@]}"; do
    on+=(on "$n" 100)
    off+=(off "$n")
  done
  # A JACK client late for its cycle on a busy machine loses its MIDI: a chord not named at
  # all is played once more.
  for attempt in 1 2; do
    midi_send "${on[@]}" >/dev/null
    shown=""
    for _ in $(seq 30); do
      shown=$(chord_name)
      [ "$shown" = "$name" ] && break
      sleep 0.1
    done
    [ "$shown" = "$name" ] && break
    [ -z "$shown" ] && [ "$attempt" = 1 ] || break
    echo "chord $name not named at the first attempt; played again"
    midi_send "${off[@]}" >/dev/null
    sleep 0.5
  done
  [ "$shown" = "$name" ] || e2e_fail "MIDI notes ${notes[*]} named '$shown', not '$name'"
  midi_send "${off[@]}" >/dev/null
  for _ in $(seq 30); do
    [ -z "$(chord_name)" ] && break
    sleep 0.1
  done
done
echo "20 chords named as the library names them"
e2e_screenshot "$E2E_DIR/named.png"
e2e_stop

# ---- --midi-chords: the held chord, G (G B D), in the running pattern ----
e2e_start pattern --midi-api jack --midi-chords --tempo 120 --strum-pattern D-DU-UDU
[ "$(e2e_setting midiChords)" = yes ] || e2e_fail "--midi-chords did not turn chord mode on"
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
strum_metronome_off
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
# G B D G held on MIDI is strummed once on its arrival; the pattern started then plays it from
# its first step.
midi_send on 43 100 on 47 100 on 50 100 on 55 100 >/dev/null
sleep 1
strum_mark_start
e2e_click_gui button Strum
strum_wait_8_bars
midi_send off 43 off 47 off 50 off 55 >/dev/null
e2e_click_gui button Stop
e2e_stop
strum_expect_grid
strum_expect_pitch_classes G 2 7 11
echo "e2e MIDI chords: 3 passed, 0 failed"
