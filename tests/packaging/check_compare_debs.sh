#!/usr/bin/env bash
# tools/compare-debs, which scripts/check-reproducible trusts to catch a package build that
# leaks its directory or its time: two tiny packages made with dpkg-deb, the second changed in
# one way a careless build changes it, must be called different, naming the file inside that
# differs; unchanged, they must be called the same.
#
#   check_compare_debs.sh COMPARE_DEBS
set -uo pipefail
compare_debs=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The packages carry no time of their own making.
export SOURCE_DATE_EPOCH=1700000000
failures=0

# make_tree DIR: the tree of a package of one manual page and one data file, in DIR/tree.
make_tree() {
  local tree=$1/tree
  mkdir -p "$tree/DEBIAN" "$tree/usr/share/man/man1" "$tree/usr/share/demo"
  printf 'Package: demo\nVersion: 1\nArchitecture: all\nMaintainer: Nobody <nobody@example.org>\nDescription: demo\n' \
    >"$tree/DEBIAN/control"
  echo '.TH DEMO 1' | gzip -n9 >"$tree/usr/share/man/man1/demo.1.gz"
  echo 'built' >"$tree/usr/share/demo/data"
  find "$tree" -exec touch -h -d @1600000000 {} +
}
build_deb() {
  dpkg-deb --root-owner-group -Zgzip --build "$1/tree" "$1/demo_1_all.deb" >/dev/null
}

# What the second build made, each differing as a careless build would make it differ: given the
# second build's directory with its package tree made, each changes the tree and builds, or
# changes what the build left.
unchanged() { build_deb "$1"; }
path_in_a_file() {
  echo '/build/at/a/deeper/path' >>"$1/tree/usr/share/demo/data"
  build_deb "$1"
}
time_in_a_compressed_page() {
  # gzip without -n keeps the page's name and modification time in its header.
  local page=$1/tree/usr/share/man/man1/demo.1
  rm "$page.gz"
  echo '.TH DEMO 1' >"$page"
  touch -d @1650000000 "$page"
  gzip -9 "$page"
  touch -d @1600000000 "$page.gz"
  build_deb "$1"
}
modification_time() {
  touch -d @1650000000 "$1/tree/usr/share/demo/data"
  build_deb "$1"
}
mode() {
  chmod 0664 "$1/tree/usr/share/demo/data"
  build_deb "$1"
}
package_missing() { touch "$1/other_1_all.deb"; }
package_extra() {
  build_deb "$1"
  touch "$1/other_1_all.deb"
}

# change | what the report must name (nothing: the packages must be called the same)
cases=(
  "unchanged|"
  "path_in_a_file|usr/share/demo/data"
  "time_in_a_compressed_page|usr/share/man/man1/demo.1.gz"
  "modification_time|usr/share/demo/data"
  "mode|usr/share/demo/data"
  "package_missing|demo_1_all.deb"
  "package_extra|other_1_all.deb"
)
check() {
  local name=$1 expected=$2 report status
  report=$("$compare_debs" "$work/first" "$work/second" 2>&1)
  status=$?
  if [ -z "$expected" ] && [ "$status" -ne 0 ]; then
    echo "FAIL $name: called different (status $status):"
  elif [ -n "$expected" ] && [ "$status" -ne 1 ]; then
    echo "FAIL $name: status $status, not 1:"
  elif [ -n "$expected" ] && ! grep -qF -- "$expected" <<<"$report"; then
    echo "FAIL $name: the report does not name $expected:"
  else
    echo "ok   $name"
    return 0
  fi
  echo "$report"
  return 1
}
for row in "${cases[@]}"; do
  IFS='|' read -r name expected <<<"$row"
  rm -rf "$work/first" "$work/second"
  make_tree "$work/first" && build_deb "$work/first"
  make_tree "$work/second"
  "$name" "$work/second"
  check "$name" "$expected" || failures=$((failures + 1))
done
[ "$failures" -eq 0 ]
