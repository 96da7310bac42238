#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# package.sh SOURCE OUT: builds the Debian packages from a fresh configure of
# SOURCE (the package preset, in a temporary folder), checks them with lintian
# and the extracted tree with appstreamcli and groff, starts the extracted
# program as its desktop entry does, and leaves the packages in OUT.
set -euo pipefail
source_dir=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# quietly COMMAND...: its output only when it fails.
quietly() { "$@" >"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; fail "$*"; }; }

echo "building the packages"
quietly cmake -S "$source_dir" --preset package -B "$scratch/build"
quietly cmake --build "$scratch/build" -j 2
quietly cpack --config "$scratch/build/CPackConfig.cmake" -B "$scratch/packages"
debs=("$scratch"/packages/*.deb)
[ ${#debs[@]} -eq 3 ] || fail "${#debs[@]} packages: ${debs[*]}"

echo "lintian: no error, no warning, every informational tag explained in the README"
lintian -I -E --pedantic --fail-on error,warning "${debs[@]}" 2>/dev/null | tee "$scratch/lintian" || fail "lintian"
for tag in $(awk '{print $3}' "$scratch/lintian" | sort -u); do
  grep -q -- "$tag" "$source_dir/README.md" || fail "lintian tag $tag is not explained in the README"
done

root=$scratch/root
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done

echo "AppStream metainfo and manual page"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
warnings=$(zcat "$root/usr/share/man/man1/skelvane.1.gz" | groff -ww -man -Tutf8 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "groff: $warnings"

echo "the extracted program, started as its desktop entry says"
entry=$(ls "$root"/usr/share/applications/*.desktop)
field() { sed -n "s/^$1=//p" "$entry"; }
[ "$(basename "$entry" .desktop)" = "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$root"/usr/share/metainfo/*.metainfo.xml)" ] ||
  fail "the desktop entry's name is not the metainfo's id"
[ "$(field Path)" = /usr/share/skelvane ] || fail "Path is $(field Path)"
# The extracted libraries lie outside the loader's search path, where apt would put them.
LD_LIBRARY_PATH=$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH) \
  "$here/x-server.sh" bash "$here/start-entry.sh" "$root/usr/bin/$(field Exec)" "$root$(field Path)"

mkdir -p "$out"
rm -f "$out"/*.deb
cp "${debs[@]}" "$out"
echo "package: three packages built, checked and started"
