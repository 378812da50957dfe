#!/usr/bin/env bash
# The settings file in every state a user's disk can leave it in, tried on the real program:
# what is no regular file is refused at once when named (status 2, one line, never opened), and
# at the default path the window starts with defaults and says on screen that settings cannot be
# saved; a file that is plainly no settings file, or another program's database, is refused when
# named and moved aside at the default path; a damaged settings file is moved aside byte for
# byte, a damaged file without plectrum's mark is refused; a settings file from before the mark
# is used and marked; a read-only file, a read-only folder and a full disk are read and left
# alone, nothing made beside them, with a note on screen that changes will not be kept. The run
# figures, the state report and the SoundFont, given a folder, say so.
#
# Read-only and full rows need root: they run on a small tmpfs of their own (mount -t tmpfs),
# made read-only with chattr +i, since root writes through permission bits. A row that cannot
# get its tmpfs or its chattr is skipped, and says so.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
passed=0
skipped=0

# make_store PATH: a settings file holding two-hands mode on.
make_store() {
  sqlite3 "$1" "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
    INSERT INTO preferences VALUES ('twoHands', 'yes'), ('groupId', 3);"
}

# refused NAME EXPECTED ARGS...: the program stops at once with status 2 and one line.
refused() {
  local name="$1" expected="$2" status=0
  shift 2
  timeout 10 "$PLECTRUM" --no-ads "$@" >"$E2E_DIR/$name.out" 2>"$E2E_DIR/$name.err" || status=$?
  [ "$status" -ne 124 ] || e2e_fail "$name: the program hung"
  [ "$status" -eq 2 ] || e2e_fail "$name: exited with $status, not 2: $(cat "$E2E_DIR/$name.err")"
  [ "$(wc -l <"$E2E_DIR/$name.err")" -eq 1 ] || e2e_fail "$name: said $(cat "$E2E_DIR/$name.err")"
  grep -qF -- "$expected" "$E2E_DIR/$name.err" || e2e_fail "$name: said $(cat "$E2E_DIR/$name.err")"
  passed=$((passed + 1))
}

# window NAME ARGS...: starts the program with exactly these settings arguments, at the screen
# after the intro.
window() {
  local name="$1"
  shift
  rm -f "$E2E_DIR/state"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_DIR/$name.raw" \
    "$PLECTRUM" --size "${E2E_WIDTH}x${E2E_HEIGHT}" --no-ads --skip-intro --e2e-state "$E2E_DIR/state" "$@" \
    >"$E2E_DIR/$name.out" 2>"$E2E_DIR/$name.err" &
  PLECTRUM_PID=$!
  e2e_wait_window "$name"
}

said() { grep -qF -- "$2" "$E2E_DIR/$1.err" || e2e_fail "$1: did not say '$2': $(cat "$E2E_DIR/$1.err")"; }
badge() { e2e_state | sed -n 's/^badge //p'; }
badge_warns() { [[ "$(badge)" == "Changes to settings will not be kept"* ]]; }
digest() { md5sum <"$1"; }
mark() { sqlite3 "$1" "PRAGMA application_id"; }
OUR_MARK=1347175747

# damage FILE: everything after the header made garbage, as a disk fault might leave it.
damage() {
  head -c 100 "$1" >"$1.tmp"
  head -c 8000 /dev/zero | tr '\0' '\247' >>"$1.tmp"
  mv "$1.tmp" "$1"
}

# read_only_run NAME FILE: FILE holds two-hands mode on and cannot be written; the program uses
# it, says changes will not be kept, on stderr and on screen, and leaves the file as it was.
read_only_run() {
  local name="$1" file="$2" before
  before=$(digest "$file")
  window "$name" --prefs "$file"
  [ "$(e2e_setting twoHands)" = yes ] || e2e_fail "$name: the stored settings were not used"
  said "$name" "changes will not be kept"
  e2e_poll 10 badge_warns || e2e_fail "$name: the screen shows '$(badge)'"
  e2e_screenshot "$E2E_DIR/$name.png"
  e2e_stop
  [ "$(digest "$file")" = "$before" ] || e2e_fail "$name: the file was changed"
  for companion in -wal -shm; do
    [ ! -e "$file$companion" ] || e2e_fail "$name: $file$companion was left beside the file"
  done
  passed=$((passed + 1))
}

# ---- Refused at once ----
mkfifo "$E2E_DIR/fifo"
refused fifo "it is a FIFO, not a regular file" --prefs "$E2E_DIR/fifo"
refused fifo-list "it is a FIFO, not a regular file" --list-chords --prefs "$E2E_DIR/fifo"
mkdir -p "$XDG_DATA_HOME/plectrum"
mkfifo "$XDG_DATA_HOME/plectrum/settings.db"
refused fifo-default-list "it is a FIFO, not a regular file" --list-chords
window fifo-default
sleep 0.5
[ "$(badge)" = "Settings cannot be saved: $XDG_DATA_HOME/plectrum/settings.db is not a file" ] ||
  e2e_fail "fifo-default: the screen shows '$(badge)'"
e2e_screenshot "$E2E_DIR/fifo-default.png"
e2e_stop
[ -p "$XDG_DATA_HOME/plectrum/settings.db" ] || e2e_fail "fifo-default: the FIFO was replaced"
passed=$((passed + 1))
rm "$XDG_DATA_HOME/plectrum/settings.db"
refused device "it is a character device, not a regular file" --prefs /dev/null
mkdir "$E2E_DIR/folder"
refused folder "it is a folder, not a regular file" --prefs "$E2E_DIR/folder"
printf 'shopping: milk, strings\n' >"$E2E_DIR/notes.txt"
refused text-file "it is not a settings file (no SQLite header); left it as it is" \
  --prefs "$E2E_DIR/notes.txt"
[ "$(cat "$E2E_DIR/notes.txt")" = "shopping: milk, strings" ] || e2e_fail "notes.txt was changed"
[ -z "$(find "$E2E_DIR" -name 'notes.txt.*')" ] || e2e_fail "notes.txt was moved aside"
sqlite3 "$E2E_DIR/notes.db" "CREATE TABLE notes (title, body); INSERT INTO notes VALUES ('a', 'b');"
sqlite3 "$E2E_DIR/prefs-too.db" "CREATE TABLE notes (title); CREATE TABLE preferences (key, value);"
for foreign in notes prefs-too; do
  before=$(digest "$E2E_DIR/$foreign.db")
  refused "$foreign" "it is another program's database; left it as it is" --prefs "$E2E_DIR/$foreign.db"
  [ "$(digest "$E2E_DIR/$foreign.db")" = "$before" ] || e2e_fail "$foreign.db was changed"
done
[ -z "$(find "$E2E_DIR" -name '*.broken-*')" ] || e2e_fail "another program's database was moved aside"
make_store "$E2E_DIR/unmarked-damaged.db"
damage "$E2E_DIR/unmarked-damaged.db"
refused unmarked-damaged "carries no plectrum mark; left it as it is" --prefs "$E2E_DIR/unmarked-damaged.db"
refused missing-folder "does not exist" --prefs "$E2E_DIR/no/such/folder/settings.db"
[ ! -e "$E2E_DIR/no" ] || e2e_fail "a folder tree was made for --prefs"

# ---- A settings file from before the mark: used, and marked ----
make_store "$E2E_DIR/unmarked.db"
window unmarked --prefs "$E2E_DIR/unmarked.db"
sleep 0.5
[ "$(e2e_setting twoHands)" = yes ] || e2e_fail "unmarked: the stored settings were not used"
e2e_stop
[ "$(mark "$E2E_DIR/unmarked.db")" = "$OUR_MARK" ] || e2e_fail "unmarked: the file did not get the mark"
passed=$((passed + 1))

# ---- Moved aside: a damaged settings file, a text file where the default settings file belongs ----
make_store "$E2E_DIR/damaged.db"
sqlite3 "$E2E_DIR/damaged.db" "PRAGMA application_id = $OUR_MARK"
damage "$E2E_DIR/damaged.db"
before=$(digest "$E2E_DIR/damaged.db")
window damaged --prefs "$E2E_DIR/damaged.db"
said damaged "is not readable ("
said damaged "and started with default settings"
e2e_stop
aside=$(find "$E2E_DIR" -name 'damaged.db.broken-*' ! -name '*-wal' ! -name '*-shm')
[ -n "$aside" ] && [ "$(digest "$aside")" = "$before" ] || e2e_fail "damaged: not moved aside whole"
passed=$((passed + 1))

printf 'not settings\n' >"$XDG_DATA_HOME/plectrum/settings.db"
window default-text
said default-text "moved it to"
e2e_stop
[ "$(cat "$XDG_DATA_HOME"/plectrum/settings.db.broken-*)" = "not settings" ] ||
  e2e_fail "default-text: the file was not moved aside whole"
passed=$((passed + 1))

# ---- The run figures, the state report and the SoundFont say what is wrong with their paths ----
# The samples, and so the SoundFont, are loaded before the first frame of a run without its intro.
window manners --prefs "$E2E_DIR/manners.db" --stats "$E2E_DIR/folder" --soundfont "$E2E_DIR/folder"
e2e_stop
said manners "cannot load SoundFont $E2E_DIR/folder (it is a folder, not a file)"
said manners "cannot write the run figures to $E2E_DIR/folder (it is a folder, not a regular file)"
"$PLECTRUM" --no-ads --prefs "$E2E_DIR/manners.db" --e2e-state "$E2E_DIR/folder" \
  >"$E2E_DIR/state-folder.out" 2>"$E2E_DIR/state-folder.err" &
PLECTRUM_PID=$!
state_report_refused() { grep -q "cannot write the state report" "$E2E_DIR/state-folder.err"; }
e2e_poll 20 state_report_refused || true  # said below, with what it said instead
e2e_stop
said state-folder "cannot write the state report to $E2E_DIR/folder ("
[ "$(grep -c "state report" "$E2E_DIR/state-folder.err")" -eq 1 ] ||
  e2e_fail "the state report's failure was said more than once"
passed=$((passed + 1))

# ---- Read-only and full, on a tmpfs of their own ----
MOUNT="$E2E_DIR/mnt"
mkdir -p "$MOUNT"
if mount -t tmpfs -o size=1m tmpfs "$MOUNT" 2>/dev/null; then
  unmount() {
    chattr -R -i "$MOUNT" 2>/dev/null || true
    umount "$MOUNT" 2>/dev/null || true
  }
  trap 'unmount; e2e_teardown' EXIT

  make_store "$MOUNT/locked-file.db"
  sqlite3 "$MOUNT/locked-file.db" "PRAGMA journal_mode = WAL" >/dev/null  # as the files plectrum makes
  if chattr +i "$MOUNT/locked-file.db" 2>/dev/null; then
    read_only_run read-only-file "$MOUNT/locked-file.db"
    chattr -i "$MOUNT/locked-file.db"
  else
    echo "e2e store faults: SKIPPED read-only file (chattr +i does not work here)"
    skipped=$((skipped + 1))
  fi

  mkdir "$MOUNT/locked"
  make_store "$MOUNT/locked/settings.db"
  if chattr +i "$MOUNT/locked" 2>/dev/null; then
    read_only_run read-only-folder "$MOUNT/locked/settings.db"
    [ "$(ls "$MOUNT/locked")" = settings.db ] || e2e_fail "files appeared in the read-only folder"
    chattr -i "$MOUNT/locked"
  else
    echo "e2e store faults: SKIPPED read-only folder (chattr +i does not work here)"
    skipped=$((skipped + 1))
  fi

  make_store "$MOUNT/full.db"
  dd if=/dev/zero of="$MOUNT/filler" bs=4k 2>/dev/null || true
  read_only_run full-disk "$MOUNT/full.db"
  grep -qE "disk is full|No space left on device" "$E2E_DIR/full-disk.err" ||
    e2e_fail "full-disk: did not say the disk is full: $(cat "$E2E_DIR/full-disk.err")"
  unmount
else
  echo "e2e store faults: SKIPPED read-only file, read-only folder and full disk (cannot mount a tmpfs: not root?)"
  skipped=$((skipped + 3))
fi

echo "e2e store faults: $passed passed, 0 failed, $skipped skipped"
