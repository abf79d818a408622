#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, then checks what it would put on a
# user's machine: the files and where they go, the dependencies dpkg-shlibdeps computed, and that
# the unpacked tree is complete (launcher entry, icon and metadata agree; every library resolves).
# usage: check_deb.sh <cpack> <build dir> <application id>
set -euo pipefail
cpack=$1 build=$2 app_id=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" \
  >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

[ "$(dpkg-deb -f "$deb" Package)" = pekano ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"

# The contents list: every file we ship, and nothing outside /usr.
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
echo "$contents"
for path in \
  ./usr/bin/pekano \
  "./usr/share/applications/$app_id.desktop" \
  "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "./usr/share/metainfo/$app_id.metainfo.xml" \
  ./usr/share/doc/pekano/copyright; do
  grep -qxF "$path" <<<"$contents" || fail "missing from the package: $path"
done
outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vxF './' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Depends: the Qt and C++ runtime libraries come from dpkg-shlibdeps, the font and Qt's Japanese
# texts from us.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended_on=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-ipafont-gothic \
  qt6-translations-l10n; do
  grep -qxF "$package" <<<"$depended_on" || fail "Depends lacks $package"
done
# The layout is made for the IPA Gothic's metrics; another Japanese font in its place (Noto CJK's
# lines are much taller) would cut the line's glyphs and the history's lines.
grep -q '|' <<<"$depends" && fail "Depends offers an alternative: $depends"

# Unpack into a scratch root as dpkg would, and check the tree as a desktop would see it.
dpkg-deb -x "$deb" "$work/root"
binary=$work/root/usr/bin/pekano
[ -x "$binary" ] || fail "pekano is not executable"
unresolved=$(ldd "$binary" | grep 'not found' || true)
[ -z "$unresolved" ] || fail "libraries not found: $unresolved"
entry=$work/root/usr/share/applications/$app_id.desktop
grep -qxF 'Exec=pekano' "$entry" || fail "the launcher entry does not start pekano"
grep -qxF "Icon=$app_id" "$entry" || fail "the launcher entry does not name the installed icon"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --strict "$work/root" || fail "appstreamcli validate-tree"
fi
echo "ok"
