# Notes moved without a new pick, played with the real pointer and heard in the recording, for
# the end-to-end tests of bends, legato slides and vibrato (with the mouse, and with --touch,
# where the pointer is a finger). Source it after e2e_lib.sh.

# drag X1 Y1 X2 Y2 [STEP]: the pointer moves with the button down, in steps of about STEP px
# (4 unless given).
drag() {
  local steps i
  steps=$(awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" -v step="${5:-4}" \
    'BEGIN { n = int(sqrt((c - a) ^ 2 + (d - b) ^ 2) / step); print (n < 1 ? 1 : n) }')
  for i in $(seq "$steps"); do
    xdotool mousemove $(($1 + ($3 - $1) * i / steps)) $(($2 + ($4 - $2) * i / steps))
    sleep 0.01
  done
}

# wait_played STRING: the state report's message names a note played on that string (within 5 s).
wait_played() {
  local message
  for _ in $(seq 50); do
    message=$(e2e_state | sed -n 2p)
    [ "${message#message S. "$1"}" != "$message" ] && return 0
    sleep 0.1
  done
  e2e_fail "the message is '$message', not a note of string $1"
}

note_hz() { awk -v n="$1" 'BEGIN { printf "%.2f\n", 440 * 2 ^ ((n + 24 - 69) / 12) }'; }
# The note id of a fret collider in the default tuning: its name counts from the low E's nut.
fret_note() { echo $((12 + $1)); }

# Each gesture rests until its note has rung out (a second and a half after the button or key
# comes up), so the recording holds one sound per gesture.
bend() {
  local fret x y y2
  read -r fret x y < <(e2e_visible_fret 3)
  # The same fret of string 4, tuned a fourth (five semitones) higher.
  read -r _ y2 < <(e2e_pick_centre 4 "$((fret + 5))")
  [ -n "$y2" ] || e2e_fail "no collider $((fret + 5)) of string 4 beside $fret of string 3"
  bend_note=$(fret_note "$fret")
  xdotool mousemove --sync "$x" "$y" mousedown 1
  wait_played 3
  sleep 0.4
  drag "$x" "$y" "$x" "$y2" 8
  sleep 0.6
  drag "$x" "$y2" "$x" "$y" 8
  sleep 0.5
  xdotool mouseup 1
  sleep 1.5
}

slide() {
  local fret x y x2
  read -r fret x y < <(e2e_visible_fret 4)
  read -r x2 _ < <(e2e_pick_centre 4 "$((fret + 2))")
  [ -n "$x2" ] || e2e_fail "no fret $((fret + 2)) of string 4 in view"
  slide_note=$(fret_note "$fret")
  xdotool mousemove --sync "$x" "$y" mousedown 1
  wait_played 4
  sleep 0.4
  drag "$x" "$y" "$x2" "$y" 16
  sleep 0.7
  xdotool mouseup 1
  sleep 1.5
}

vibrato() {
  local fret x y i
  read -r fret x y < <(e2e_visible_fret 5)
  vibrato_note=$(fret_note "$fret")
  xdotool mousemove --sync "$x" "$y" mousedown 1
  wait_played 5
  sleep 0.3
  for i in $(seq 8); do
    drag "$x" "$y" $((x + 12)) "$y"
    drag $((x + 12)) "$y" "$x" "$y"
    drag "$x" "$y" $((x - 12)) "$y"
    drag $((x - 12)) "$y" "$x" "$y"
  done
  sleep 0.4
  xdotool mouseup 1
  sleep 1.5
}

# expect_track INDEX LENGTH HZ...: from the sound's onset on, the voiced frames (above -60 dB)
# pass through each pitch in turn (within 1 %), and no rise in level after its first 0.1 s is an
# attack (at most 2.5 times from one 5 ms window to the next; the pick itself rises far more).
expect_track() {
  local index=$1 length=$2
  shift 2
  "$PROBE" "$AUDIO_FILE" --track "${onsets[$index]}" "$length" >"$E2E_DIR/track$index"
  awk -v wanted="$*" -v start="${onsets[$index]}" '
    BEGIN { n = split(wanted, hz, " "); k = 1 }
    $2 > 0.001 && $3 > 0 {
      if (k <= n && $3 / hz[k] > 0.99 && $3 / hz[k] < 1.01) { printf "%.2f s: %s Hz\n", $1 - start, $3; k++ }
      if ($1 - start > 0.1 && $4 > worst) worst = $4
    }
    $1 - start < 0.05 && $4 > attack { attack = $4 }
    END {
      printf "attack rise %.1f, largest rise after it %.2f\n", attack, worst
      if (k <= n) { print "never reached " hz[k] " Hz"; exit 1 }
      if (worst > 2.5) exit 1
    }' "$E2E_DIR/track$index" || e2e_fail "sound $index: pitch track $(tr '\n' ';' <"$E2E_DIR/track$index")"
}

# expect_vibrato INDEX NOTE: from half a second after sound INDEX's onset, for 1.2 s, the pitch
# swings around NOTE at least 10 cents either way and its mean stays within 10 cents of it.
expect_vibrato() {
  local v
  v=$(note_hz "$2")
  "$PROBE" "$AUDIO_FILE" --track "$(awk -v t="${onsets[$1]}" 'BEGIN { print t + 0.5 }')" 1.2 >"$E2E_DIR/track$1"
  awk -v f="$v" '
    $2 > 0.003 && $3 > 0 {
      c = 1200 * log($3 / f) / log(2); sum += c; n++
      if (c > high) high = c
      if (c < low) low = c
    }
    END {
      printf "vibrato around %s Hz: %d frames, from %.1f to %.1f cents, mean %.1f\n", f, n, low, high, sum / n
      exit !(n > 10 && high > 10 && low < -10 && sum / n < 10 && sum / n > -10)
    }' "$E2E_DIR/track$1" || e2e_fail "no vibrato heard: $(tr '\n' ';' <"$E2E_DIR/track$1")"
}

# expect_onsets COUNT: reads the recording's onsets into $onsets, one per picked note, and fails
# unless there are COUNT of them.
expect_onsets() {
  mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.01)
  echo "onsets: ${onsets[*]}"
  [ "${#onsets[@]}" -eq "$1" ] || e2e_fail "expected $1 picked notes, heard ${#onsets[@]}: ${onsets[*]}"
}

# expect_bend_and_slide: sound 0 is the bend, a whole tone up and back; sound 1 the slide, two
# frets up.
expect_bend_and_slide() {
  local b s
  b=$(note_hz "$bend_note")
  echo "bend from $b Hz"
  expect_track 0 3.0 "$b" "$(awk -v f="$b" 'BEGIN { print f * 2 ^ (2 / 12) }')" "$b"
  s=$(note_hz "$slide_note")
  echo "slide from $s Hz"
  expect_track 1 2.4 "$s" "$(awk -v f="$s" 'BEGIN { print f * 2 ^ (2 / 12) }')"
}
