#!/usr/bin/env bash
# The version and release date written in debian/changelog, read by dpkg's own parser, are the
# ones the build gave the manual pages and the software-centre metadata (CMake reads the
# changelog with a regular expression of its own; this catches the two disagreeing).
# usage: check_version.sh <debian/changelog> <metainfo> <manual page>...
set -euo pipefail
changelog=$1 metainfo=$2
shift 2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

version=$(dpkg-parsechangelog -l "$changelog" -S Version)
date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
echo "changelog: $version of $date"

release=$(grep -o -m1 '<release [^>]*>' "$metainfo")
[ "$release" = "<release version=\"$version\" date=\"$date\"/>" ] ||
  fail "the metadata's newest release is $release"
for page in "$@"; do
  heading=$(grep -m1 '^\.TH ' "$page")
  case $heading in
    ".TH PEKANO 1 $date \"pekano $version\" "*) ;;
    *) fail "$page begins $heading" ;;
  esac
done
echo ok
