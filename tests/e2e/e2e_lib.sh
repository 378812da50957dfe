# Shared steps of the end-to-end tests: a private Xvfb, the program started as a user would
# (with SDL's disk audio driver recording what it plays and a store in a temporary folder), the
# real pointer and keyboard moved with xdotool, and screenshots of the screen.
# Source it; call e2e_setup PLECTRUM_BINARY first.

set -euo pipefail

e2e_setup() {
  PLECTRUM="$1"
  PROBE="${E2E_AUDIO_PROBE:?the audio probe binary}"
  # E2E_TMP: where the test's folder goes (scripts/measure keeps it in memory).
  E2E_DIR="$(mktemp -d "${E2E_TMP:-/tmp}/plectrum-e2e.XXXXXX")"
  E2E_WIDTH="${E2E_WIDTH:-1280}"
  E2E_HEIGHT="${E2E_HEIGHT:-720}"
  export XDG_DATA_HOME="$E2E_DIR/data"
  mkdir -p "$XDG_DATA_HOME"
  trap e2e_teardown EXIT
  e2e_start_xvfb
}

# Xvfb picks a free display itself (-displayfd) and names it once it is ready: tests that run side
# by side never share a server, as they could when each probed for a free number first. Without
# -noreset the server resets when its last client goes (a program killed, or stopped between two
# runs), and an xdotool that connects just then finds no display.
e2e_start_xvfb() {
  local display_file="$E2E_DIR/xvfb.display"
  : >"$display_file"
  Xvfb -displayfd 3 -screen 0 "${E2E_WIDTH}x${E2E_HEIGHT}x24" -nolisten tcp -noreset \
    3>"$display_file" >"$E2E_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    if [ -s "$display_file" ]; then
      export DISPLAY=":$(head -n 1 "$display_file")"
      xdpyinfo >/dev/null 2>&1 && return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "e2e: could not start Xvfb" >&2
  cat "$E2E_DIR/xvfb.log" >&2
  return 1
}

# Whether this test's X server still runs, and the end of its log.
e2e_xvfb_status() {
  local state=gone
  kill -0 "$XVFB_PID" 2>/dev/null && state="still running"
  echo "Xvfb $state; its log: $(tail -n 3 "$E2E_DIR/xvfb.log" | tr '\n' ' ')"
}

# e2e_start NAME [ARGS...]: starts plectrum at the screen after the intro (--skip-intro),
# recording its audio to $E2E_DIR/NAME.raw; it is up once it has drawn its first frame. Ads are
# off unless E2E_ADS=on.
e2e_start() { E2E_INTRO=skipped e2e_launch "$@"; }

# e2e_start_with_intro NAME [ARGS...]: the same, with the intro played as a user sees it.
e2e_start_with_intro() { E2E_INTRO=played e2e_launch "$@"; }

e2e_launch() {
  local name="$1" skip=() ads=(--no-ads)
  shift
  [ "$E2E_INTRO" = played ] || skip=(--skip-intro)
  [ "${E2E_ADS:-off}" = on ] && ads=()
  E2E_PROGRAM_INTRO="$E2E_INTRO"
  AUDIO_FILE="$E2E_DIR/$name.raw"
  rm -f "$E2E_DIR/state"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO_FILE" \
    "$PLECTRUM" --size "${E2E_WIDTH}x${E2E_HEIGHT}" "${ads[@]}" --prefs "$E2E_DIR/prefs.sqlite3" \
    --e2e-state "$E2E_DIR/state" "${skip[@]}" "$@" >"$E2E_DIR/$name.out" 2>"$E2E_DIR/$name.err" &
  PLECTRUM_PID=$!
  e2e_wait_window "$name"
  START_SECONDS=$(date +%s.%N)
}

# e2e_wait_window NAME: until the program started as NAME has written its first state report.
e2e_wait_window() {
  local deadline
  deadline=$(e2e_deadline 30)
  until [ -s "$E2E_DIR/state" ]; do
    if ! kill -0 "$PLECTRUM_PID" 2>/dev/null || [ "$(e2e_second)" -ge "$deadline" ]; then
      cat "$E2E_DIR/$1.err" >&2
      e2e_fail "plectrum ($1) did not open a window in 30 s"
    fi
    sleep 0.05
  done
}

# Seconds since the window appeared.
e2e_elapsed() { awk -v now="$(date +%s.%N)" -v start="$START_SECONDS" 'BEGIN { print now - start }'; }

e2e_stop() {
  if [ -n "${PLECTRUM_PID:-}" ] && kill -0 "$PLECTRUM_PID" 2>/dev/null; then
    kill -TERM "$PLECTRUM_PID"
    local status=0
    wait "$PLECTRUM_PID" || status=$?
    PLECTRUM_PID=""
    if [ "$status" -ne 0 ]; then
      echo "e2e: plectrum exited with status $status on SIGTERM" >&2
      return 1
    fi
  fi
}

e2e_teardown() {
  e2e_stop || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then
    echo "e2e: files kept in $E2E_DIR" >&2
  else
    rm -rf "$E2E_DIR"
  fi
}

# e2e_pointer_to X Y: moves the pointer there. xdotool's --sync waits for the pointer to move,
# and so for 15 s when it is already there.
e2e_pointer_to() {
  local at
  at=$(xdotool getmouselocation) || e2e_fail "xdotool cannot reach $DISPLAY ($(e2e_xvfb_status))"
  [[ "$at" == "x:$1 y:$2 "* ]] || xdotool mousemove --sync "$1" "$2"
}

# e2e_move X Y: the pointer moved there, waited on until the menus have seen it there and the
# frame after is drawn (the window fills the screen from its top left).
e2e_move() {
  e2e_pointer_to "$1" "$2"
  e2e_wait_for 20 "the program to see the pointer at $1 $2" e2e_pointer_seen "$1" "$2"
  local frame
  frame=$(awk '$1 == "pointer" { print $4 }' "$E2E_DIR/state")
  e2e_wait_for 20 "a frame after the pointer moved" e2e_frame_after "$frame"
}
e2e_pointer_seen() { e2e_state_has "pointer $1 $2 [0-9]*"; }

# e2e_mouse down|up: the left button pressed or let go where the pointer is, waited on.
e2e_mouse() {
  local before
  before=$(e2e_input)
  xdotool "mouse$1" 1
  e2e_settle "$before" 1
}

# e2e_press_release X Y: a click as a user makes it (pressed 80 ms), not waited on.
e2e_press_release() {
  e2e_pointer_to "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  sleep 0.08
  xdotool mouseup 1
}

# e2e_click X Y: a click, in pixels from the top left, waited on until the menus have seen it
# and the frame after them is drawn.
e2e_click() {
  local before
  before=$(e2e_input)
  e2e_press_release "$1" "$2"
  e2e_settle "$before" 2
}

# e2e_key KEY...: keys typed as xdotool names them (ctrl+a is four events), waited on as clicks.
# F11 is not for it: the window takes its press, which the menus never see.
e2e_key() {
  local before events=0 key parts
  before=$(e2e_input)
  for key in "$@"; do
    IFS=+ read -ra parts <<<"$key"
    events=$((events + 2 * ${#parts[@]}))
  done
  xdotool key --delay 80 "$@"
  e2e_settle "$before" "$events"
}

e2e_screenshot() { import -window root "$1"; }

# Fails unless a screenshot has at least N distinct colours in the given region (WxH+X+Y).
e2e_expect_not_blank() {
  local file="$1" region="$2" minimum="$3"
  local colours
  colours=$(convert "$file" -crop "$region" +repage -format %k info:)
  if [ "$colours" -lt "$minimum" ]; then
    echo "e2e: $file region $region has only $colours colours" >&2
    return 1
  fi
}

e2e_fail() {
  echo "e2e: FAILED: $*" >&2
  [ -n "${AUDIO_FILE:-}" ] && echo "e2e: audio in $AUDIO_FILE" >&2
  E2E_KEEP=1
  exit 1
}

# ---- The program's state file (--e2e-state), rewritten after every frame ----

e2e_state() { cat "$E2E_DIR/state" 2>/dev/null || true; }

# e2e_state_has REGEX: a line of the state report is exactly REGEX (grep -x). Reads the file
# itself: `e2e_state | grep -q` can fail under pipefail when grep stops reading early.
e2e_state_has() { grep -qx -- "$1" "$E2E_DIR/state" 2>/dev/null; }

# The frame number and the menus' input count of the latest report.
e2e_frame() { awk '$1 == "frame" { print $2 }' "$E2E_DIR/state" 2>/dev/null || true; }
e2e_input() { awk '$1 == "input" { n = $2 } END { print n + 0 }' "$E2E_DIR/state" 2>/dev/null || echo 0; }

# Whole seconds on the clock (EPOCHREALTIME's separator follows the locale).
e2e_second() { echo "${EPOCHREALTIME%[.,]*}"; }
# The deadline SECONDS from now, in whole seconds, never sooner.
e2e_deadline() { echo $(($(e2e_second) + $1 + 1)); }

# e2e_poll SECONDS COMMAND...: runs COMMAND until it succeeds (status 0) or the deadline passes
# (status 1), for a test that says itself what went wrong.
e2e_poll() {
  local deadline
  deadline=$(e2e_deadline "$1")
  shift
  until "$@"; do
    [ "$(e2e_second)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# e2e_wait_for SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; past the deadline, or once
# the program has gone, the test fails, saying WHAT it waited for and the screen it was on.
e2e_wait_for() {
  local seconds="$1" what="$2" deadline
  shift 2
  deadline=$(e2e_deadline "$seconds")
  until "$@"; do
    if [ -n "${PLECTRUM_PID:-}" ] && ! kill -0 "$PLECTRUM_PID" 2>/dev/null; then
      e2e_fail "$what: plectrum is no longer running"
    fi
    [ "$(e2e_second)" -lt "$deadline" ] ||
      e2e_fail "$what: not so after ${seconds}s (mode $(e2e_state | head -n 1 | cut -d' ' -f2-), $(e2e_state | sed -n 2p))"
    sleep 0.05
  done
}

# e2e_wait_state REGEX [SECONDS]: until the state report has that line.
e2e_wait_state() { e2e_wait_for "${2:-20}" "waiting for state line '$1'" e2e_state_has "$1"; }

# e2e_settle BEFORE EVENTS: until the menus have seen EVENTS more input events than BEFORE (key
# and button presses and releases, wheel notches) and the frame after the first that saw them,
# which shows what they did, is written; or until the program has ended (a key that quits it).
e2e_settle() {
  local want=$(($1 + $2)) frame
  e2e_wait_for 20 "the program to read $2 input events" e2e_input_reached "$want"
  frame=$(awk '$1 == "input" { print $3 }' "$E2E_DIR/state")
  e2e_wait_for 20 "a frame after the input" e2e_frame_after "$frame"
}
e2e_input_reached() { [ "$(e2e_input)" -ge "$1" ] || ! e2e_running; }
e2e_frame_after() { [ "$(e2e_frame)" -gt "$1" ] || ! e2e_running; }
e2e_running() { [ -n "${PLECTRUM_PID:-}" ] && kill -0 "$PLECTRUM_PID" 2>/dev/null; }

# e2e_wait_mode MODE [SECONDS]
e2e_wait_mode() {
  if [ "$1" = demo ] && [ "${E2E_PROGRAM_INTRO:-}" = skipped ]; then
    e2e_fail "waiting for the intro, which e2e_start skips (start with e2e_start_with_intro)"
  fi
  e2e_wait_for "${2:-20}" "waiting for mode $1" e2e_state_has "mode $1"
}

e2e_setting() { e2e_state | awk -v key="$1" '$1 == "setting" && $2 == key { print $3 }'; }

# e2e_pick_centre TAG NAME: the screen centre of a pick target ("x y").
e2e_pick_centre() {
  e2e_state | awk -v tag="$1" -v name="$2" \
    '$1 == "pick" && $2 == tag && $3 == name { printf "%d %d\n", $4 + $6 / 2, $5 + $7 / 2; exit }'
}

# e2e_gui_centre KIND CAPTION [OCCURRENCE]: the centre of a menu control ("x y").
e2e_gui_centre() {
  # The caption goes through the environment: awk -v would turn its "\n" into a line break.
  e2e_state | CAPTION="$2" awk -v kind="$1" -v want="${3:-1}" '
    BEGIN { caption = ENVIRON["CAPTION"] }
    $1 == "gui" && $2 == kind {
      text = $0
      sub(/^gui [a-z]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ /, "", text)
      if (text == caption && ++seen == want) { printf "%d %d\n", $3 + $5 / 2, $4 + $6 / 2; exit }
    }'
}

# e2e_wait_gui KIND CAPTION [OCCURRENCE]: until that control is on screen.
e2e_wait_gui() { e2e_wait_for 20 "waiting for $1 '$2' on screen" e2e_gui_shown "$@"; }
e2e_gui_shown() { [ -n "$(e2e_gui_centre "$@")" ]; }

# e2e_click_gui KIND CAPTION [OCCURRENCE]
e2e_click_gui() {
  local at
  at=$(e2e_gui_centre "$@")
  [ -n "$at" ] || e2e_fail "no $1 '$2' on screen (mode $(e2e_state | head -n 1))"
  # shellcheck disable=SC2086
  e2e_click $at
}

# From the end of the intro to play: waits for "Click To Continue", clicks, waits for Ready.
e2e_continue_to_ready() {
  e2e_wait_mode continue 30
  e2e_click 640 400
  e2e_wait_mode ready
}

# The caption of the gear, the first picture button on screen, which opens the options.
e2e_gear_caption() { e2e_state | awk '$1 == "gui" && $2 == "image" { print $7; exit }'; }

# The caption of the options' rhythm guitar picture: the second large picture of the guitar mode
# row.
e2e_rhythm_caption() {
  e2e_state | awk -v h="$E2E_HEIGHT" \
    '$1 == "gui" && $2 == "image" && $6 > h / 5 { if (++n == 2) { print $7; exit } }'
}

# e2e_pitch_after SECONDS_FROM LENGTH: "rms f0" of the recorded audio.
e2e_pitch_after() { "$PROBE" "$AUDIO_FILE" "$1" "$2" | awk '{ print $2, $4 }'; }

# e2e_expect_pitch F0 EXPECTED_HZ TOLERANCE_FRACTION
e2e_expect_pitch() {
  awk -v f="$1" -v want="$2" -v tol="$3" 'BEGIN { d = f / want - 1; exit !(d < tol && d > -tol) }' ||
    e2e_fail "heard $1 Hz where $2 Hz was played"
}

# e2e_scroll_to KIND CAPTION [OCCURRENCE]: turns the mouse wheel over the menu window until the
# control sits inside it (between 0.15 H and 0.85 H), the way a user scrolls a list.
e2e_scroll_to() {
  local bottom=$((E2E_HEIGHT * 80 / 100)) at y
  e2e_pointer_to $((E2E_WIDTH / 2)) $((E2E_HEIGHT / 2))
  for _ in $(seq 60); do
    at=$(e2e_gui_centre "$@")
    [ -n "$at" ] || e2e_fail "no $1 '$2' in the menu"
    y=${at#* }
    [ "$y" -le "$bottom" ] && return 0
    e2e_wheel 5
  done
  e2e_fail "could not scroll to $1 '$2'"
}

# e2e_switch_row CAPTION BUTTON KEY VALUE: from the play screen, clicks BUTTON ("On", "Off")
# in the options' row named CAPTION, waits until setting KEY reads VALUE, and goes back to play
# with the options scrolled to the top again (they open where they were left).
e2e_switch_row() {
  local row_y at
  e2e_click_gui image "$(e2e_gear_caption)"
  e2e_wait_mode options 5
  e2e_scroll_to button "$1"
  row_y=$(e2e_gui_centre button "$1" | cut -d' ' -f2)
  at=$(e2e_state | awk -v y="$row_y" -v want="$2" '$1 == "gui" && $2 == "button" && $NF == want {
    c = $4 + $6 / 2; if (c - y < 3 && y - c < 3) { printf "%d %d\n", $3 + $5 / 2, c; exit } }')
  [ -n "$at" ] || e2e_fail "no $2 button in the $1 row"
  # shellcheck disable=SC2086
  e2e_click $at
  e2e_wait_for 5 "setting $3 to read $4" e2e_setting_is "$3" "$4"
  e2e_pointer_to $((E2E_WIDTH / 2)) $((E2E_HEIGHT / 2))
  e2e_wheel 4 40
  e2e_click_gui button Back 3
  e2e_wait_mode ready 5
}
e2e_setting_is() { [ "$(e2e_setting "$1")" = "$2" ]; }

# e2e_wheel 4|5 [NOTCHES]: turns the wheel up (4) or down (5) where the pointer is, waited on.
e2e_wheel() {
  local before
  before=$(e2e_input)
  xdotool click --repeat "${2:-1}" --delay 20 "$1"
  e2e_settle "$before" "${2:-1}"
}

# e2e_wait_notes COUNT [SECONDS_AFTER]: until the recording holds COUNT sounds (onsets at
# 0.01) and SECONDS_AFTER (default 0.6) of audio after the last, enough to hear its pitch.
e2e_wait_notes() {
  e2e_wait_for 20 "waiting for $1 sounds in the recording" e2e_recorded_notes "$1" "${2:-0.6}"
}
e2e_recorded_notes() {
  local onsets
  mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.01)
  [ "${#onsets[@]}" -ge "$1" ] || return 1
  awk -v t="${onsets[$(($1 - 1))]}" -v after="$2" -v bytes="$(stat -c %s "$AUDIO_FILE")" \
    'BEGIN { exit !(bytes / (48000 * 8) >= t + after) }'
}

# The length of the recording so far, in seconds: where in it what happens now is heard.
e2e_recorded_seconds() { awk -v b="$(stat -c %s "$AUDIO_FILE")" 'BEGIN { print b / (48000 * 8) }'; }

# e2e_wait_audio SECONDS: until the recording holds SECONDS more audio than it does now, so what
# was just played is in it.
e2e_wait_audio() {
  local want
  want=$(awk -v b="$(stat -c %s "$AUDIO_FILE")" -v s="$1" 'BEGIN { printf "%d", b + s * 48000 * 8 }')
  e2e_wait_for 20 "waiting for $1 s more of the recording" e2e_audio_reached "$want"
}
e2e_audio_reached() { [ "$(stat -c %s "$AUDIO_FILE")" -ge "$1" ]; }

# e2e_store KEY VALUE: a setting written into the settings file before the program starts, as an
# earlier run would have stored it (VALUE is SQL: 3, 0.5, 'yes').
e2e_store() {
  sqlite3 "$E2E_DIR/prefs.sqlite3" "CREATE TABLE IF NOT EXISTS preferences
    (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
    INSERT OR REPLACE INTO preferences VALUES ('$1', $2);"
}

# The sounds in the recording so far (onsets at 0.01).
e2e_sounds() { "$PROBE" "$AUDIO_FILE" --onsets 0.01 | wc -l; }

# e2e_wait_rung_out BEFORE: until the recording holds more sounds than BEFORE (from e2e_sounds,
# taken before the note was played) and then falls quiet, so the next note is a sound of its own.
e2e_wait_rung_out() {
  e2e_wait_for 20 "waiting for a new sound in the recording" e2e_sounds_past "$1"
  e2e_wait_quiet
}
e2e_sounds_past() { [ "$(e2e_sounds)" -gt "$1" ]; }

# e2e_wait_quiet: until the last 0.1 s of the recording is silent, so the next note starts from
# quiet and is heard as a sound of its own.
e2e_wait_quiet() { e2e_wait_for 20 "waiting for the recording to fall quiet" e2e_recording_quiet; }
e2e_recording_quiet() {
  local end rms
  end=$(awk -v bytes="$(stat -c %s "$AUDIO_FILE")" 'BEGIN { print bytes / (48000 * 8) - 0.1 }')
  read -r rms _ < <(e2e_pitch_after "$end" 0.1)
  awk -v r="$rms" 'BEGIN { exit !(r < 0.001) }'
}

# e2e_visible_fret STRING: "NAME X Y" of a fret collider of that string near the middle of the
# screen, whatever part of the neck the view shows.
e2e_visible_fret() {
  e2e_state | awk -v tag="$1" -v w="$E2E_WIDTH" '
    $1 == "pick" && $2 == tag {
      x = $4 + $6 / 2; y = $5 + $7 / 2; d = x - w / 2; if (d < 0) d = -d
      if (best == "" || d < bestD) { best = $3 " " int(x) " " int(y); bestD = d }
    }
    END { print best }'
}

# The pitch in Hz of a fret collider's name in the default tuning (note id 12 + NAME, MIDI + 24).
e2e_fret_hz() { awk -v n="$1" 'BEGIN { printf "%.2f\n", 440 * 2 ^ ((36 + n - 69) / 12) }'; }

# e2e_expect_notes HZ...: the recording holds one onset per wanted pitch, each heard at its pitch.
e2e_expect_notes() {
  local expected=("$@") onsets i start rms f0
  mapfile -t onsets < <("$PROBE" "$AUDIO_FILE" --onsets 0.01)
  [ "${#onsets[@]}" -eq "${#expected[@]}" ] ||
    e2e_fail "expected ${#expected[@]} notes in the audio, heard ${#onsets[@]}: ${onsets[*]}"
  for i in "${!expected[@]}"; do
    start=$(awk -v t="${onsets[$i]}" 'BEGIN { print t + 0.1 }')
    read -r rms f0 < <(e2e_pitch_after "$start" 0.4)
    echo "note $i: onset ${onsets[$i]} s, rms $rms, f0 $f0 Hz (want ${expected[$i]})"
    e2e_expect_pitch "$f0" "${expected[$i]}" 0.02
  done
}
