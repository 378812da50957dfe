# The command line of the real program: --help and --version, bad options, and --list-chords on
# no settings file, on a file with saved chord edits, on a damaged file and on a file that is no
# settings file. Needs no display.
# Usage: bash command_line_test.sh PATH_TO_PLECTRUM
set -euo pipefail

PLECTRUM="$1"
DIR="$(mktemp -d /tmp/plectrum-cli.XXXXXX)"
trap 'rm -rf "$DIR"' EXIT
export XDG_DATA_HOME="$DIR/data"
failures=0

fail() {
  echo "command_line_test: FAILED: $*" >&2
  failures=$((failures + 1))
}

# run ARGS...: runs plectrum, leaving its status in $status, its output in $DIR/out and $DIR/err.
run() {
  status=0
  "$PLECTRUM" "$@" >"$DIR/out" 2>"$DIR/err" || status=$?
}

lines() { wc -l <"$1" | tr -d ' '; }

# --help and --version.
run --help
[ "$status" -eq 0 ] || fail "--help exited with $status"
for option in --help --version --list-chords --prefs --size --fullscreen --touch --soundfont \
  --no-ads --ad-unit --audio-buffer --audio-api --jack-connect --skip-intro --tempo \
  --strum-pattern; do
  grep -q -- "$option" "$DIR/out" || fail "--help does not list $option"
done
wide=$(awk 'length($0) > 80' "$DIR/out")
[ -z "$wide" ] || fail "--help lines wider than 80 columns: $wide"
run --version
[ "$status" -eq 0 ] || fail "--version exited with $status"
[ "$(cat "$DIR/out")" = "plectrum 0.1.0" ] || fail "--version printed '$(cat "$DIR/out")'"

# The command line as a table: arguments, then what they do. "help", "version" and "list" are
# the answers that end the program at once (help wins over version, version over the list);
# "error: TEXT" is status 2 with one stderr line naming the problem, even beside those answers.
cases=(
  "--help|help"
  "-h|help"
  "--list-chords --help|help"
  "--help --list-chords|help"
  "--version -h|help"
  "--list-chords --version --help|help"
  "--version|version"
  "--version --list-chords|version"
  "--list-chords --version|version"
  "--list-chords|list"
  "--size 800x480 --list-chords --no-ads|list"
  "--x|error: unknown option '--x'"
  "--size 12x|error: bad value '12x' for --size"
  "--size 1280x0|error: bad value '1280x0' for --size"
  "--size=axb|error: bad value 'axb' for --size"
  "--prefs|error: option '--prefs' needs a value"
  "--touch=yes|error: option '--touch' takes no value"
  "extra|error: unexpected argument 'extra'"
  "--list-chords --|list"
  "-- --help|error: unexpected argument '--help'"
  "--no-ads -- extra|error: unexpected argument 'extra'"
  "--help --nonsense|error: unknown option '--nonsense'"
  "--nonsense --list-chords|error: unknown option '--nonsense'"
  "--version --size=1x1|error: bad value '1x1' for --size"
  "--audio-buffer 100|error: bad value '100' for --audio-buffer"
  "--audio-buffer 32|error: bad value '32' for --audio-buffer"
  "--audio-buffer 4096|error: bad value '4096' for --audio-buffer"
  "--audio-buffer=0x100|error: bad value '0x100' for --audio-buffer"
  "--audio-api pulse|error: bad value 'pulse' for --audio-api"
  "--audio-api jack --jack-connect all|error: bad value 'all' for --jack-connect"
  "--audio-api=jack --jack-connect=none --help|help"
  "--midi-in=|error: bad value '' for --midi-in (an empty value)"
  "--midi-out= --list-chords|error: bad value '' for --midi-out (an empty value)"
  "--tempo 120 --strum-pattern d-du-udu --list-chords|list"
  "--tempo 39|error: bad value '39' for --tempo (expected beats a minute from 40 to 240"
  "--tempo 241|error: bad value '241' for --tempo"
  "--tempo=1e2|error: bad value '1e2' for --tempo"
  "--strum-pattern D-DQ|error: bad value 'D-DQ' for --strum-pattern ('Q' at step 4 is not D, U, X or -)"
  "--strum-pattern=/16|error: bad value '/16' for --strum-pattern (no steps"
  "--strum-pattern DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD|error: bad value 'DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD' for --strum-pattern (more than 32 steps)"
)
for case in "${cases[@]}"; do
  args="${case%%|*}"
  expected="${case#*|}"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  run $args
  case "$expected" in
    error:*)
      [ "$status" -eq 2 ] || fail "'$args' exited with $status, not 2"
      [ "$(lines "$DIR/err")" -eq 1 ] || fail "'$args' wrote $(lines "$DIR/err") lines on stderr"
      grep -qF "plectrum: ${expected#error: }" "$DIR/err" || fail "'$args' said: $(cat "$DIR/err")"
      grep -qF "try 'plectrum --help'" "$DIR/err" || fail "'$args' does not point to --help"
      [ ! -s "$DIR/out" ] || fail "'$args' wrote to stdout"
      continue
      ;;
    help) [[ "$(head -n 1 "$DIR/out")" == "Usage: plectrum"* ]] || fail "'$args' printed no help" ;;
    version) [ "$(cat "$DIR/out")" = "plectrum 0.1.0" ] || fail "'$args' printed no version" ;;
    list) [ "$(lines "$DIR/out")" -eq 2500 ] || fail "'$args' listed $(lines "$DIR/out") lines" ;;
  esac
  [ "$status" -eq 0 ] || fail "'$args' exited with $status"
  [ ! -s "$DIR/err" ] || fail "'$args' complained: $(cat "$DIR/err")"
done

# An empty MIDI port given as its own argument is an error too, not plectrum's own port.
for option in --midi-in --midi-out; do
  run "$option" "" --list-chords
  [ "$status" -eq 2 ] || fail "$option '' exited with $status, not 2"
  grep -qF "bad value '' for $option" "$DIR/err" || fail "$option '' said: $(cat "$DIR/err")"
done

# --list-chords with no settings file: the built-in library, and no file is created.
run --list-chords
[ "$status" -eq 0 ] || fail "--list-chords exited with $status: $(cat "$DIR/err")"
[ "$(lines "$DIR/out")" -eq 2500 ] || fail "--list-chords printed $(lines "$DIR/out") lines"
[ ! -s "$DIR/err" ] || fail "--list-chords complained: $(cat "$DIR/err")"
awk -F'\t' 'NF != 4 || $1 != NR - 1 || split($4, row, "|") != 6 || $4 !~ /^-?[0-9]+(\|-?[0-9]+)*$/ { bad = 1 }
  END { exit bad }' "$DIR/out" || fail "--list-chords lines are not index, group, name, row"
[ ! -e "$XDG_DATA_HOME/plectrum" ] || fail "--list-chords created $XDG_DATA_HOME/plectrum"
cp "$DIR/out" "$DIR/built-in"

# A settings file with a saved group name, chord name and chord row shows the edits.
if command -v sqlite3 >/dev/null; then
  sqlite3 "$DIR/saved.db" "
    CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
    INSERT INTO preferences VALUES ('groupName3', 'My ''best'' group'), ('chordNames77', 'Wide' || char(9) || 'C'),
      ('chordNotes80', '3|2|0|0|0|3'), ('chordNames81', 'NoData'), ('groupId', 3);"
  run --list-chords --prefs "$DIR/saved.db"
  [ "$status" -eq 0 ] || fail "--list-chords --prefs exited with $status: $(cat "$DIR/err")"
  line() { sed -n "$(($1 + 1))p" "$DIR/out"; }
  built_in() { sed -n "$(($1 + 1))p" "$DIR/built-in"; }
  [ "$(line 75 | cut -f2)" = "My 'best' group" ] || fail "group 3 is named '$(line 75 | cut -f2)'"
  [ "$(line 77 | cut -f3)" = 'Wide\tC' ] || fail "chord 77 is named '$(line 77 | cut -f3)'"
  [ "$(line 80 | cut -f4)" = "3|2|0|0|0|3" ] || fail "chord 80 has row '$(line 80 | cut -f4)'"
  [ "$(line 81 | cut -f3)" = "$(built_in 81 | cut -f3)" ] || fail "a stored 'NoData' renamed chord 81"
  [ "$(line 74)" = "$(built_in 74)" ] || fail "chord 74, outside group 3, changed"
  changed=$(diff "$DIR/out" "$DIR/built-in" | grep -c '^<' || true)
  [ "$changed" -eq 25 ] || fail "$changed lines differ from the built-in library, not 25"
else
  fail "the sqlite3 command is missing (scripts/setup installs it)"
fi

# A damaged settings file (it carries plectrum's mark) is reported once and left as it is; the
# built-in library is listed.
sqlite3 "$DIR/damaged.db" "PRAGMA application_id = 1347175747;
  CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
head -c 100 "$DIR/damaged.db" >"$DIR/damaged.tmp" && head -c 3996 /dev/zero | tr '\0' '\247' >>"$DIR/damaged.tmp"
mv "$DIR/damaged.tmp" "$DIR/damaged.db"
cp "$DIR/damaged.db" "$DIR/damaged.copy"
run --list-chords --prefs "$DIR/damaged.db"
[ "$status" -eq 0 ] || fail "--list-chords on a damaged file exited with $status"
[ "$(lines "$DIR/err")" -eq 1 ] || fail "a damaged file gave $(lines "$DIR/err") lines on stderr"
grep -qF "is not readable (" "$DIR/err" || fail "said: $(cat "$DIR/err")"
cmp -s "$DIR/out" "$DIR/built-in" || fail "a damaged file did not give the built-in library"
cmp -s "$DIR/damaged.db" "$DIR/damaged.copy" || fail "the damaged file was changed"
[ "$(find "$DIR" -name 'damaged.db*' | wc -l)" -eq 1 ] || fail "files appeared beside damaged.db"

# A named file that is no settings file is refused and left alone.
printf 'not a database' >"$DIR/notes.txt"
run --list-chords --prefs "$DIR/notes.txt"
[ "$status" -eq 2 ] || fail "--list-chords on a text file exited with $status"
grep -qF "it is not a settings file (no SQLite header)" "$DIR/err" || fail "said: $(cat "$DIR/err")"
[ "$(cat "$DIR/notes.txt")" = "not a database" ] || fail "the text file was changed"

# Another program's database is refused and left alone.
sqlite3 "$DIR/notes.db" "CREATE TABLE notes (title, body);"
cp "$DIR/notes.db" "$DIR/notes.copy"
run --list-chords --prefs "$DIR/notes.db"
[ "$status" -eq 2 ] || fail "--list-chords on another program's database exited with $status"
grep -qF "it is another program's database; left it as it is" "$DIR/err" || fail "said: $(cat "$DIR/err")"
cmp -s "$DIR/notes.db" "$DIR/notes.copy" || fail "another program's database was changed"

if [ "$failures" -ne 0 ]; then
  echo "command_line_test: $failures failures" >&2
  exit 1
fi
echo "command_line_test: passed"
