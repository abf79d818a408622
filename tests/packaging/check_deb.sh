#!/usr/bin/env bash
# Checks the Debian package that dpkg-buildpackage made for what it would put on a user's
# machine: the files and where they go, the dependencies dpkg-shlibdeps computed, and that the
# unpacked tree is complete (launcher entry, icon and metadata agree; every library resolves; the
# changelog, the manual pages and the metadata name the package's version; the program carries
# Debian's hardening).
# usage: check_deb.sh <package .deb> <application id>
set -euo pipefail
deb=$1 app_id=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

[ "$(dpkg-deb -f "$deb" Package)" = pekano ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
version=$(dpkg-deb -f "$deb" Version)

# The contents list: every file we ship, and nothing outside /usr.
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
echo "$contents"
for path in \
  ./usr/bin/pekano \
  "./usr/share/applications/$app_id.desktop" \
  "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "./usr/share/metainfo/$app_id.metainfo.xml" \
  ./usr/share/man/man1/pekano.1.gz \
  ./usr/share/man/ja/man1/pekano.1.gz \
  ./usr/share/doc/pekano/changelog.gz \
  ./usr/share/doc/pekano/copyright; do
  grep -qxF "$path" <<<"$contents" || fail "missing from the package: $path"
done
outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vxF './' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Depends: the packages of the libraries the program loads come from dpkg-shlibdeps, the font
# and Qt's Japanese texts from us.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended_on=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for package in fonts-ipafont-gothic qt6-translations-l10n; do
  grep -qxF "$package" <<<"$depended_on" || fail "Depends lacks $package"
done
# The layout is made for the IPA Gothic's metrics; another Japanese font in its place (Noto CJK's
# lines are much taller) would cut the line's glyphs and the history's lines.
grep -q '|' <<<"$depends" && fail "Depends offers an alternative: $depends"

# Unpack into a scratch root as dpkg would, and check the tree as a desktop would see it.
dpkg-deb -x "$deb" "$work/root"
binary=$work/root/usr/bin/pekano
[ -x "$binary" ] || fail "pekano is not executable"
ldd "$binary" >"$work/ldd" || fail "ldd $binary"
unresolved=$(grep 'not found' "$work/ldd" || true)
[ -z "$unresolved" ] || fail "libraries not found: $unresolved"

# Each library the program names must be depended on by the package that ships it here: the
# names differ between releases (Debian 13 renamed libqt6core6 to libqt6core6t64 for its 64-bit
# time_t), so they are asked of dpkg rather than written down.
# dpkg knows a file by the path its package gave, which on a merged /usr may be the /lib one.
package_of() {
  local file candidate
  for file in "$1" "$(realpath "$1")"; do
    for candidate in "$file" "${file#/usr}" "/usr$file"; do
      dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
    done
  done
  return 1
}
needed=$(objdump -p "$binary" | awk '$1 == "NEEDED" {print $2}')
for library in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libstdc++.so.6 libc.so.6; do
  grep -qxF "$library" <<<"$needed" || fail "the program does not load $library"
done
for library in $needed; do
  path=$(awk -v library="$library" '$1 == library && $2 == "=>" {print $3}' "$work/ldd")
  owner=$(package_of "$path") || fail "no installed package ships $library ($path)"
  echo "$library: $owner"
  grep -qxF "$owner" <<<"$depended_on" || fail "Depends lacks $owner, which ships $library"
done

# Debian's hardening and strip, which lintian only mentions as information when they are
# missing: relocations resolved at start and then read-only, a position-independent program,
# the stack protector, and no compiler identification left in .comment. (grep reads to the end:
# with pipefail, grep -q leaving early would fail the pipe.)
readelf -dW "$binary" | grep 'BIND_NOW' >/dev/null || fail "the program is not linked with -z now"
readelf -lW "$binary" | grep 'GNU_RELRO' >/dev/null || fail "the program has no read-only relocations"
readelf -hW "$binary" | grep 'Type: *DYN' >/dev/null || fail "the program is not position-independent"
objdump -T "$binary" | grep '__stack_chk_fail' >/dev/null || fail "the program has no stack protector"
readelf -SW "$binary" | grep -F '.comment' >/dev/null && fail "the program keeps its .comment section"

# One version throughout: the package's, the changelog's, the manual pages' and the metadata's
# newest release.
zcat "$work/root/usr/share/doc/pekano/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
metainfo=$work/root/usr/share/metainfo/$app_id.metainfo.xml
released=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$released" = "$version" ] || fail "the metadata's newest release is $released, not $version"
for page in man/man1/pekano.1.gz man/ja/man1/pekano.1.gz; do
  heading=$(zcat "$work/root/usr/share/$page" | grep '^\.TH ')
  grep -F "\"pekano $version\"" <<<"$heading" >/dev/null || fail "$page does not name $version"
done

entry=$work/root/usr/share/applications/$app_id.desktop
grep -qxF 'Exec=pekano' "$entry" || fail "the launcher entry does not start pekano"
grep -qxF "Icon=$app_id" "$entry" || fail "the launcher entry does not name the installed icon"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --strict "$work/root" || fail "appstreamcli validate-tree"
fi
echo "ok"
