#!/usr/bin/env bash
# The installed layout: `cmake --install` into a folder, the folder moved
# somewhere else, the game started from there without --assets. It must find
# its assets relative to itself, name nothing of the source or build tree,
# and bring what a desktop expects (entry, metainfo, manual page, icons at
# every theme size and as vectors, all under the package's one id).
# An install-only configure needs neither GoogleTest nor a JDK.
#   installed_layout_test.sh BUILD_DIR SOURCE_DIR [SANITIZED]
# SANITIZED 1: a sanitizer build, whose instrumentation keeps the source
# files' paths for its reports, so the paths check is for the other builds.
set -euo pipefail
build="$1"
src="$2"
sanitized="${3:-0}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
mv "$work/prefix" "$work/moved"
root="$work/moved"
exe="$root/bin/plumtoddle"

if [ "$sanitized" != 1 ]; then
  for path in "$src" "$build"; do
    if grep -q -F "$path" "$exe"; then fail "the installed executable names $path"; fi
  done
fi

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
id=org.plumtoddle.Plumtoddle
for f in share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/plumtoddle.6 \
         share/icons/hicolor/scalable/apps/$id.svg share/plumtoddle/assets/Tap.mp3 share/plumtoddle/assets/popup.png; do
  [ -f "$root/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done

cd "$work"
answers="$(printf 'scene\nquit\n' | "$exe" --headless --automation --verbose --data-dir "$work/data" 2>"$work/log")" ||
  fail "the installed game did not run: $(cat "$work/log")"
grep -q -F "assets: $root/bin/../share/plumtoddle/assets" "$work/log" || fail "assets not found beside it: $(cat "$work/log")"
if grep -q -i "placeholder" "$work/log"; then fail "pictures missing: $(cat "$work/log")"; fi
grep -q '"scene":"Main_Screen"' <<<"$answers" || fail "no title screen: $answers"

# Configured for installing only: no test framework, no JVM bridge looked for.
cmake -S "$src" -B "$work/install-only" -DPLUMTODDLE_TESTS=OFF -DPLUMTODDLE_ANDROID_BRIDGE=OFF >/dev/null ||
  fail "the install-only configure failed"
if grep -E -q "^(GTest_DIR|Java_JAVAC_EXECUTABLE|PLUMTODDLE_JNI_INCLUDE):" "$work/install-only/CMakeCache.txt"; then
  fail "the install-only configure looked for GoogleTest or a JDK"
fi
echo "installed layout: moved copy ran with its own assets; entry, metainfo, man page, 9 icons and SVG; install-only configure clean"
