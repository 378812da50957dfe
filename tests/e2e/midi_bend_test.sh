#!/usr/bin/env bash
# MIDI pitch bend and the mod wheel heard from outside, on a private JACK server: a note sent in
# bends two semitones up with the wheel at the top and comes back, and the mod wheel shakes it,
# each without a new attack.
source "$(dirname "$0")/private_shm.sh"
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/midi_lib.sh"
e2e_setup "$1"
midi_setup
midi_start_jack
e2e_start bend --midi-api jack
e2e_continue_to_ready

# MIDI note 52 (164.81 Hz): level, the wheel full up, level again; then the mod wheel.
midi_send on 52 100 wait 500 bend 16383 wait 800 bend 8192 wait 600 off 52 wait 1500 \
  cc 1 127 on 52 100 wait 1500 off 52 cc 1 0 wait 1500
e2e_stop

mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.01)
echo "onsets: ${onsets[*]}"
[ "${#onsets[@]}" -eq 2 ] || e2e_fail "expected 2 notes, heard ${#onsets[@]}: ${onsets[*]}"
"$PROBE" "$AUDIO_FILE" --track "${onsets[0]}" 2.0 >"$E2E_DIR/bend"
awk -v start="${onsets[0]}" '
  BEGIN { split("164.81 185.00 164.81", hz, " "); k = 1 }
  $2 > 0.003 && $3 > 0 {
    if (k <= 3 && $3 / hz[k] > 0.99 && $3 / hz[k] < 1.01) { printf "%.2f s: %s Hz\n", $1 - start, $3; k++ }
    if ($1 - start > 0.1 && $4 > worst) worst = $4
  }
  END { printf "largest rise after the attack %.2f\n", worst; exit !(k > 3 && worst < 2.5) }' \
  "$E2E_DIR/bend" || e2e_fail "the bend as heard: $(tr '\n' ';' <"$E2E_DIR/bend")"
"$PROBE" "$AUDIO_FILE" --track "$(awk -v t="${onsets[1]}" 'BEGIN { print t + 0.2 }')" 1.2 >"$E2E_DIR/wheel"
awk '
  $2 > 0.003 && $3 > 0 {
    c = 1200 * log($3 / 164.81) / log(2); n++
    if (c > high) high = c
    if (c < low) low = c
  }
  END { printf "mod wheel: from %.1f to %.1f cents\n", low, high; exit !(n > 10 && high > 15 && low < -15) }' \
  "$E2E_DIR/wheel" || e2e_fail "no vibrato from the mod wheel: $(tr '\n' ';' <"$E2E_DIR/wheel")"
echo "e2e midi bend: passed"
