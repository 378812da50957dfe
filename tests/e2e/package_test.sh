# The Debian package as a user gets it: packed by CPack from this build, unpacked into a
# temporary root far from the source tree, its copyright notices and desktop files checked, the
# LV2 bundle found by lilv and the CLAP file exporting its entry from the plugin folders,
# --version and --list-chords run from there, and the window opened from a moved copy of the
# install, finding its house ad cards. A program copied alone says in one line that it has no cards.
# Usage: bash package_test.sh PATH_TO_PLECTRUM (with E2E_BUILD_DIR the build folder)
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

e2e_setup "$1"
build="${E2E_BUILD_DIR:?the build folder}"
cd "$E2E_DIR"

cpack -G DEB -B "$E2E_DIR/deb" --config "$build/CPackConfig.cmake" >"$E2E_DIR/cpack.log" 2>&1 ||
  { cat "$E2E_DIR/cpack.log" >&2; e2e_fail "cpack failed"; }
deb="$(ls "$E2E_DIR"/deb/plectrum_*.deb)"
dpkg-deb -x "$deb" "$E2E_DIR/root"
usr="$E2E_DIR/root/usr"

depends=$(dpkg-deb -f "$deb" Depends)
grep -q "fluid-soundfont-gm" <<<"$depends" || e2e_fail "no SoundFont dependency"
grep -q "libsdl2" <<<"$depends" || e2e_fail "no dependencies from the libraries"
for file in bin/plectrum share/plectrum/house_ads/rhythm.txt share/man/man1/plectrum.1.gz \
  share/icons/hicolor/48x48/apps/plectrum.png share/icons/hicolor/256x256/apps/plectrum.png \
  share/doc/plectrum/copyright; do
  [ -f "$usr/$file" ] || e2e_fail "the package has no /usr/$file"
done
# Dear ImGui is linked in, so its notice ships; the libraries only used are named.
copyright="$usr/share/doc/plectrum/copyright"
for text in "Omar Cornut" "Permission is hereby granted" "libasound" "libsndfile"; do
  grep -qF "$text" "$copyright" || e2e_fail "the copyright file does not say '$text'"
done
# The build compiles nothing from /usr/share/doc, which a system may leave out.
if [ -f "$build/build.ninja" ] && grep -c /usr/share/doc "$build/build.ninja" >/dev/null; then
  e2e_fail "the build reads files from /usr/share/doc"
fi
desktop-file-validate "$usr/share/applications/plectrum.desktop" || e2e_fail "desktop entry"
for file in lib/lv2/plectrum.lv2/manifest.ttl lib/lv2/plectrum.lv2/plectrum.ttl \
  lib/lv2/plectrum.lv2/plectrum.so lib/clap/plectrum.clap; do
  [ -f "$usr/$file" ] || e2e_fail "the package has no /usr/$file"
done
lv2info=$(LV2_PATH="$usr/lib/lv2" lv2info urn:plectrum:guitar 2>&1) || e2e_fail "lilv finds no plugin"
grep -F "Binary:            file://$usr/lib/lv2/plectrum.lv2/plectrum.so" <<<"$lv2info" >/dev/null ||
  { printf '%s\n' "$lv2info" >&2; e2e_fail "lilv does not find the bundle's binary"; }
exports=$(nm -D --defined-only "$usr/lib/clap/plectrum.clap")
grep -w clap_entry <<<"$exports" >/dev/null || e2e_fail "the CLAP file exports no clap_entry"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >"$E2E_DIR/appstream.log" ||
  { cat "$E2E_DIR/appstream.log" >&2; e2e_fail "AppStream data"; }
manual=$(zcat "$usr/share/man/man1/plectrum.1.gz")
grep -q -- '\\-\\-list\\-chords' <<<"$manual" ||
  e2e_fail "the manual page does not list --list-chords"

[ "$("$usr/bin/plectrum" --version)" = "$("$PLECTRUM" --version)" ] || e2e_fail "--version"
"$usr/bin/plectrum" --list-chords >"$E2E_DIR/chords.txt" || e2e_fail "--list-chords failed"
[ "$(wc -l <"$E2E_DIR/chords.txt")" -ge 2500 ] || e2e_fail "--list-chords printed too little"

# start_window BINARY NAME: opens the window with house ads on; it is up after its first frame.
start_window() {
  rm -f "$E2E_DIR/state"
  SDL_AUDIODRIVER=dummy "$1" --size 800x480 --prefs "$E2E_DIR/prefs.sqlite3" \
    --e2e-state "$E2E_DIR/state" >"$E2E_DIR/$2.out" 2>"$E2E_DIR/$2.err" &
  PLECTRUM_PID=$!
  e2e_wait_window "$2"
}

mv "$usr" "$E2E_DIR/moved"
start_window "$E2E_DIR/moved/bin/plectrum" moved
e2e_stop || e2e_fail "the moved install did not stop cleanly"
if grep -q "house ad" "$E2E_DIR/moved.err"; then
  cat "$E2E_DIR/moved.err" >&2
  e2e_fail "the moved install did not find its house ads"
fi

mkdir -p "$E2E_DIR/alone/bin"
cp "$E2E_DIR/moved/bin/plectrum" "$E2E_DIR/alone/bin/"
start_window "$E2E_DIR/alone/bin/plectrum" alone
e2e_stop || e2e_fail "the program without its data did not stop cleanly"
missing="plectrum: no house ad cards in $E2E_DIR/alone/share/plectrum/house_ads; no ads will be shown"
grep -qxF "$missing" "$E2E_DIR/alone.err" || { cat "$E2E_DIR/alone.err" >&2; e2e_fail "no word on the missing cards"; }
echo "package_test: passed"
