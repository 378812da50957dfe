#!/usr/bin/env bash
# How hard a note is struck changes its timbre, not only its loudness, heard from outside on a
# private JACK server: the same notes sent in at velocity 127 and at 30, once every velocity layer
# is rendered, are apart in level as the velocity's loudness curve says, and, that aside, the hard
# ones are brighter: their spectral centroid lies at least 15 % above the soft ones'.
source "$(dirname "$0")/private_shm.sh"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/midi_lib.sh"
e2e_setup "$1"
midi_setup
midi_start_jack
e2e_start velocity --midi-api jack
e2e_continue_to_ready

# The state report is written with each frame; a nudge of the pointer draws one.
NUDGE=0
all_layers_heard() {
  NUDGE=$((1 - NUDGE))
  xdotool mousemove $((10 + NUDGE)) 10
  e2e_state_has "sample_layers 4 0"
}
e2e_wait_for 60 "every velocity layer to be rendered" all_layers_heard

NOTES=(52 64)  # E3 and E4
steps=()
for note in "${NOTES[@]}"; do
  steps+=(on "$note" 127 wait 800 off "$note" wait 1500 on "$note" 30 wait 800 off "$note" wait 1500)
done
midi_send "${steps[@]}"
e2e_stop

mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.002)
echo "onsets: ${onsets[*]}"
[ "${#onsets[@]}" -eq $((2 * ${#NOTES[@]})) ] ||
  e2e_fail "expected $((2 * ${#NOTES[@]})) notes, heard ${#onsets[@]}: ${onsets[*]}"
for i in "${!NOTES[@]}"; do
  hard=$("$PROBE" "$AUDIO_FILE" --centroid "${onsets[$((2 * i))]}" 0.5)
  soft=$("$PROBE" "$AUDIO_FILE" --centroid "${onsets[$((2 * i + 1))]}" 0.5)
  # The loudness curve: (127 / 30)^2 in amplitude, 25.1 dB.
  awk -v note="${NOTES[$i]}" -v hard="$hard" -v soft="$soft" 'BEGIN {
    split(hard, h, " "); split(soft, s, " ")
    db = 20 * log(h[2] / s[2]) / log(10); ratio = h[4] / s[4]
    printf "MIDI note %d: 127 at %.0f Hz, 30 at %.0f Hz: %.2f times as bright, %.1f dB louder\n",
      note, h[4], s[4], ratio, db
    exit !(ratio >= 1.15 && db > 23.1 && db < 27.1) }' ||
    e2e_fail "MIDI note ${NOTES[$i]}: the hard strike (${hard}) is not 15 % brighter than the soft one (${soft}) at the velocity's loudness"
done
echo "e2e velocity timbre: passed"
