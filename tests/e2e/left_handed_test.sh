#!/usr/bin/env bash
# The left-handed neck as a player meets it: switched on in the options, the neck is drawn the
# other way round (the head at the right once the view is at the head), and a click on a fret
# plays the fret drawn under the pointer, at both ends of the view; it is still on after a restart.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
shots="${E2E_SCREENSHOTS:-$E2E_DIR/shots}"
mkdir -p "$shots"

# The centre of the first button with this caption drawn after the control with the given one.
button_after() {
  e2e_state | ROW="$1" CAPTION="$2" awk '
    BEGIN { row = ENVIRON["ROW"]; caption = ENVIRON["CAPTION"] }
    $1 == "gui" {
      text = $0
      sub(/^gui [a-z]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ /, "", text)
      if (text == row) found = 1
      else if (found && text == caption) { printf "%d %d\n", $3 + $5 / 2, $4 + $6 / 2; exit }
    }'
}

# "NAME X Y" of the fret of string 1 drawn nearest to the screen's left (or right) edge, its
# centre on screen.
edge_fret() {
  e2e_state | awk -v w="$E2E_WIDTH" -v side="$1" '
    $1 == "pick" && $2 == 1 {
      x = $4 + $6 / 2
      if (x < 4 || x > w - 4) next
      if (best == "" || (side == "left" ? x < bestX : x > bestX)) {
        best = $3 " " int(x) " " int($5 + $7 / 2); bestX = x
      }
    }
    END { print best }'
}

e2e_start lefty
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_scroll_to button "Left-Handed Neck"
# shellcheck disable=SC2046
e2e_click $(button_after "Left-Handed Neck" On)
[ "$(e2e_setting leftHanded)" = yes ] || e2e_fail "the left-handed neck did not switch on"
e2e_click_gui button Back 3
e2e_wait_mode ready 5

expected=()
for side in left right; do
  read -r fret x y < <(edge_fret "$side")
  [ -n "$fret" ] || e2e_fail "no fret of string 1 on screen"
  sounds=$(e2e_sounds)
  e2e_click "$x" "$y"
  e2e_wait_rung_out "$sounds"
  expected+=("$(e2e_fret_hz "$fret")")
  echo "clicked fret collider $fret at x $x ($side)"
done
[ "${expected[0]}" != "${expected[1]}" ] || e2e_fail "the two edges showed the same fret"
# The fret numbers grow toward the body: mirrored, the higher fret is drawn on the left.
awk -v l="${expected[0]}" -v r="${expected[1]}" 'BEGIN { exit !(l > r) }' ||
  e2e_fail "the neck is not mirrored: ${expected[0]} Hz at the left, ${expected[1]} Hz at the right"

# At the head: the scroller's far right end now shows it, the nut at the right of the screen.
read -r _ sy _ sh < <(e2e_state | awk '$1 == "pick" && $3 == "miniGuitar" { print $4, $5, $6, $7 }')
e2e_click $((E2E_WIDTH * 79 / 100)) $((sy + sh / 2))
e2e_screenshot "$shots/left_handed_head.png"
read -r fret x y < <(edge_fret right)
[ "$fret" = 4 ] || e2e_fail "the open low E is not at the right edge of the head view (fret $fret)"
sounds=$(e2e_sounds)
e2e_click "$x" "$y"
e2e_wait_rung_out "$sounds"
expected+=("$(e2e_fret_hz 4)")

# Rhythm guitar: the strip, its labels and the chord grid are on the neck's side, the text reads
# as ever, and the grid's tiles still choose their chords.
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_pointer_to $((E2E_WIDTH / 2)) $((E2E_HEIGHT / 2))
e2e_wheel 4 40
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_screenshot "$shots/left_handed_rhythm.png"
mark_x=$(e2e_state | awk '$1 == "gui" && $2 == "button" && $7 == "X" { print $3; exit }')
[ -n "$mark_x" ] && [ "$mark_x" -gt $((E2E_WIDTH * 3 / 4)) ] ||
  e2e_fail "the unplayed string's mark is not at the right edge (x '$mark_x')"
strip_x=$(e2e_state | awk '$1 == "pick" && $2 == 7 { print $4 + $6 / 2; exit }')
awk -v x="$strip_x" -v w="$E2E_WIDTH" 'BEGIN { exit !(x > w * 0.8) }' ||
  e2e_fail "the strip is not drawn at the right edge (x '$strip_x')"
# A tile still picks the chord button drawn beneath it: G# (4 6 6 5 4 4) becomes the chord,
# its box turned round for the left hand.
e2e_click_gui button 'G#'
box=$(e2e_state | awk '$1 == "gui" && $2 == "chordbox" { print $7 }')
[ "$box" = "4|4|5|6|6|4" ] || e2e_fail "the G# tile made '$box' the chord"
e2e_stop

e2e_expect_notes "${expected[@]}"

e2e_start again
e2e_wait_mode continue 30
[ "$(e2e_setting leftHanded)" = yes ] || e2e_fail "the left-handed neck was not kept"
e2e_stop
echo "e2e left-handed: $((${#expected[@]} + 6)) passed, 0 failed"
