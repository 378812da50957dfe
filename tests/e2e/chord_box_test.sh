#!/usr/bin/env bash
# Chord boxes on screen: rhythm guitar shows the chord picked on the grid as a box in the top
# bar, from the nut for an open chord and from its lowest fret with the number beside it for a
# barre chord; the chord editor shows the chord it edits. Each is photographed.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
shots="${E2E_SCREENSHOTS:-$E2E_DIR/shots}"
mkdir -p "$shots"

# The drawn box: "x y w h frets from N rows R".
chord_box() { e2e_state | awk '$1 == "gui" && $2 == "chordbox" { $1 = $2 = ""; print substr($0, 3) }'; }

# expect_box NAME "FRETS from N rows R": the state names that box and the screenshot shows it.
expect_box() {
  local name="$1" want="$2" box x y w h shown
  box=$(chord_box)
  read -r x y w h shown <<<"$box"
  [ "$shown" = "$want" ] || e2e_fail "$name: the chord box shows '$shown', not '$want'"
  e2e_screenshot "$shots/$name.png"
  convert "$shots/$name.png" -crop "${w}x${h}+${x}+${y}" +repage "$shots/$name-box.png"
  # Lines, dots and marks in the ink over the dark card: far more than a flat fill.
  e2e_expect_not_blank "$shots/$name.png" "${w}x${h}+${x}+${y}" 12 ||
    e2e_fail "$name: nothing drawn where the chord box is"
}

e2e_start boxes
e2e_continue_to_ready
e2e_click_gui image "$(e2e_gear_caption)"
e2e_wait_mode options 5
e2e_click_gui image "$(e2e_rhythm_caption)"
e2e_wait_mode rhythm 5
expect_box rhythm_a "-1|0|2|2|2|0 from 1 rows 4"

# The tile picks the chord button beneath it, which makes G# (4 6 6 5 4 4) the current chord.
e2e_click_gui button 'G#'
expect_box rhythm_g_sharp "4|6|6|5|4|4 from 4 rows 4"

e2e_click_gui button 'Edit\nGroup'
e2e_wait_mode chordMode 5
e2e_click_gui button Cm
e2e_wait_mode editChord 5
expect_box editor_cm "-1|3|5|5|4|3 from 3 rows 4"
e2e_stop
echo "e2e chord box: 3 passed, 0 failed"
