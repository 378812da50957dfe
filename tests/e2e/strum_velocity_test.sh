#!/usr/bin/env bash
# A strum begun on a string, as a player drags across the strip from its first string: that
# string is struck at the strum's speed like the strings after it, for a slow strum and a brisk
# one, as the take's MIDI file records each note's velocity.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
TAKE_PROBE="${E2E_TAKE_PROBE:?the take probe binary}"

# strum SECONDS: the button goes down on the middle of string 1 and the pointer moves straight
# across the strip to below string 6 in SECONDS, a step every 8 ms as a mouse reports it.
strum() {
  local x top bottom steps i moves=()
  read -r x top < <(e2e_pick_centre 7 "$(e2e_state | awk '$1 == "pick" && $2 == 7 { print $3; exit }')")
  read -r _ bottom < <(e2e_pick_centre 12 "$(e2e_state | awk '$1 == "pick" && $2 == 12 { print $3; exit }')")
  bottom=$((bottom + E2E_HEIGHT / 20))
  steps=$(awk -v s="$1" 'BEGIN { print int(s / 0.008) }')
  for i in $(seq "$steps"); do
    moves+=(sleep 0.008 mousemove "$x" $((top + (bottom - top) * i / steps)))
  done
  xdotool mousemove --sync "$x" "$top"
  sleep 0.2
  xdotool mousedown 1 "${moves[@]}" mouseup 1
  sleep 1
}

take="$E2E_DIR/strums.wav"
e2e_start strums --record "$take"
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button E  # all six strings: 0 2 2 1 0 0
strum 1.5
strum 0.15
e2e_stop

mapfile -t notes < <("$TAKE_PROBE" "${take%.wav}.mid") || e2e_fail "the take's MIDI file cannot be read"
[ "${#notes[@]}" -eq 12 ] || e2e_fail "expected two strums of six notes, the take holds: ${notes[*]}"
for strum in 0 1; do
  velocities=$(printf '%s\n' "${notes[@]:$((strum * 6)):6}" | awk '{ printf "%d ", $5 }')
  echo "strum $((strum + 1)): velocities $velocities"
  # The first string within 15 of the mean of the other five: it strikes at the speed of the
  # drag's first step, which xdotool's 8 ms sleeps stretch on a busy machine (seen: 73 against
  # 84 at load 12); a first string struck at the default 110 is 70 off on the slow strum.
  read -r first rest < <(echo "$velocities" | awk '{ m = 0; for (i = 2; i <= 6; ++i) m += $i; print $1, m / 5 }')
  awk -v a="$first" -v b="$rest" 'BEGIN { d = a - b; exit !(d <= 15 && d >= -15) }' ||
    e2e_fail "strum $((strum + 1)): the first string struck at $first, the others at $rest on average"
done
echo "e2e strum velocity: 2 passed, 0 failed"
