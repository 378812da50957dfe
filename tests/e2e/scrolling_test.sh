#!/usr/bin/env bash
# Scroll bars as a user drags them with the real pointer: the options window's thumb and the fret
# grid's thumb follow the pointer while the button is held, and the wheel over the fret grid
# moves it sideways (the open strings and "X" sit at its far end).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"

# e2e_thumb vertical|horizontal: "x y" of the centre of that scroll thumb.
e2e_thumb() {
  e2e_state | awk -v axis="$1" '$1 == "gui" && $2 == "thumb" && $7 == axis {
    printf "%d %d\n", $3 + $5 / 2, $4 + $6 / 2; exit }'
}
# top KIND CAPTION / left KIND CAPTION: where a control is now.
top() { e2e_state | CAPTION="$2" awk -v kind="$1" '$1 == "gui" && $2 == kind {
  t = $0; sub(/^gui [a-z]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ /, "", t)
  if (t == ENVIRON["CAPTION"]) { print $4; exit } }'; }
left() { e2e_state | CAPTION="$2" awk -v kind="$1" '$1 == "gui" && $2 == kind {
  t = $0; sub(/^gui [a-z]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ /, "", t)
  if (t == ENVIRON["CAPTION"]) { print $3; exit } }'; }

# drag X Y DX DY: press at (X, Y), move by (DX, DY) in ten steps with the button held.
drag() {
  e2e_move "$1" "$2"
  e2e_mouse down
  for step in $(seq 10); do
    e2e_move $(($1 + $3 * step / 10)) $(($2 + $4 * step / 10))
  done
}

e2e_start scrolling
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5

# The options window: the thumb pressed and held scrolls nothing yet; moved 150 pixels down, it
# takes the rows up with it, and they stay when it is let go.
read -r x y < <(e2e_thumb vertical)
[ -n "${x:-}" ] || e2e_fail "no vertical thumb in the options window"
before=$(top button 'Reset All Groups!')
e2e_move "$x" "$y"
e2e_mouse down
held=$(top button 'Reset All Groups!')
for step in $(seq 10); do
  e2e_move "$x" $((y + 15 * step))
done
dragged=$(top button 'Reset All Groups!')
e2e_mouse up
released=$(top button 'Reset All Groups!')
echo "options: Reset All Groups! at y $before, $held pressed, $dragged dragged, $released let go"
[ $((held - dragged)) -gt 150 ] || e2e_fail "the options thumb did not follow the pointer"
[ "$released" = "$dragged" ] || e2e_fail "the options window moved when the thumb was let go"

# Dragged back up, the thumb brings the first rows back.
read -r x y < <(e2e_thumb vertical)
drag "$x" "$y" 0 -160
e2e_mouse up
[ "$(top button 'Reset All Groups!')" = "$before" ] || e2e_fail "the thumb did not drag back up"

# The fret grid of the chord editor: its thumb dragged 300 pixels to the right.
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
e2e_click_gui button "$(e2e_state | awk '$1 == "slot" && $2 == 0 { print $4 }')"
e2e_wait_mode editChord 5
read -r x y < <(e2e_thumb horizontal)
[ -n "${x:-}" ] || e2e_fail "no horizontal thumb under the fret grid"
start=$(left button 23)
drag "$x" "$y" 300 0
dragged=$(left button 23)
e2e_mouse up
echo "fret grid: column 23 at x $start, $dragged after the thumb moved 300 pixels"
[ $((start - dragged)) -gt 300 ] || e2e_fail "the fret grid's thumb did not follow the pointer"

# The wheel over the grid moves it on sideways, and back.
e2e_move $((E2E_WIDTH * 3 / 4)) $((E2E_HEIGHT / 2))
for _ in 1 2 3; do e2e_wheel 5; done
wheeled=$(left button 23)
for _ in 1 2 3; do e2e_wheel 4; done
back=$(left button 23)
echo "fret grid: column 23 at x $wheeled after three wheel notches, $back after three back"
[ $((dragged - wheeled)) -gt 100 ] || e2e_fail "the wheel over the fret grid did not scroll it"
[ $((back - wheeled)) -gt 100 ] || e2e_fail "the wheel did not scroll the fret grid back"
e2e_stop
echo "e2e scrolling: 3 passed, 0 failed"
