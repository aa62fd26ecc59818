#!/usr/bin/env bash
# The desktop package as a distribution would check it: one id everywhere
# (entry, metainfo, icon, the window's class), the entry and the metainfo
# valid to their own validators (the metainfo --pedantic, offline) and
# translated into every language of the game, the manual page rendered, and
# the uninstall target leaving no file and no empty folder behind.
#   package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.plumtoddle.Plumtoddle

# Installed into a prefix of its own; the build's install_manifest.txt then
# lists it, and the uninstall reads it back.
mkdir -p "$work/prefix"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
desktop="$work/prefix/share/applications/$id.desktop"
metainfo="$work/prefix/share/metainfo/$id.metainfo.xml"

desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
grep -qx "Icon=$id" "$desktop" || fail "the entry's icon is not $id"
grep -qx "StartupWMClass=$id" "$desktop" || fail "the entry does not name the window's class $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches another id"

# Clean but for the id's capitals, which the id keeps (reverse DNS, as
# the stores ask).
report="$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)" || fail "appstreamcli: $report"
others="$(grep -E '^[EWIP]: ' <<<"$report" | grep -v 'cid-contains-uppercase-letter' || true)"
[ -z "$others" ] || fail "appstreamcli --pedantic: $others"
for what in '<screenshot type="default">' '<developer_name>' '<color type="primary"' '<content_rating type="oars-1.1"' \
            '<release version=' '<description>'; do
  grep -q -F "$what" "$metainfo" || fail "the metainfo has no $what"
done

for code in ar zh fr de hi it ja ko ru es; do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$code\]=" "$desktop" || fail "the entry has no $key in $code"
  done
  [ "$(grep -c "xml:lang=\"$code\"" "$metainfo")" -ge 8 ] || fail "the metainfo is not translated into $code"
done

man="$work/prefix/share/man/man6/plumtoddle.6"
rendered="$(MANWIDTH=80 man -l "$man" 2>&1)" || fail "man cannot show it: $rendered"
for what in NAME SYNOPSIS OPTIONS FILES --kiosk --data-dir analytics.jsonl; do
  grep -q -F -- "$what" <<<"$rendered" || fail "the manual page has no $what"
done
groff -man -ww -z "$man" 2>"$work/groff" && [ ! -s "$work/groff" ] || fail "groff warns: $(cat "$work/groff")"

cmake -DMANIFEST="$build/install_manifest.txt" -P "$(dirname "$0")/../../app/desktop/package/uninstall.cmake" >/dev/null
left="$(find "$work/prefix" -mindepth 1)"
[ -z "$left" ] || fail "uninstall left: $left"
echo "package: entry and metainfo valid and in 11 languages, man page shown, uninstall left nothing"
echo "$rendered" | head -12
