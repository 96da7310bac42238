#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# package.sh SOURCE OUT: builds the Debian packages from a fresh configure of
# SOURCE (the package preset, in a temporary folder), checks them with lintian
# and the extracted tree with appstreamcli and groff, checks that the raster
# library's packages need no Qt, starts the extracted program as its desktop
# entry does, installs the tree (configured for /usr) into another prefix and
# checks that its binaries find our libraries there and that Debian's Python
# draws with the module from there, and leaves the packages in OUT.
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
[ ${#debs[@]} -eq 7 ] || fail "${#debs[@]} packages: ${debs[*]}"

echo "lintian: no error, no warning, every informational tag explained in docs/packaging.md"
lintian -I -E --pedantic --fail-on error,warning "${debs[@]}" 2>/dev/null | tee "$scratch/lintian" || fail "lintian"
for tag in $(awk '{print $3}' "$scratch/lintian" | sort -u); do
  grep -q -- "$tag" "$source_dir/docs/packaging.md" || fail "lintian tag $tag is not explained in docs/packaging.md"
done

echo "a raster-only consumer, and its developer, pull in no Qt"
declare -A deb_of
for deb in "${debs[@]}"; do deb_of[$(dpkg-deb --field "$deb" Package)]=$deb; done
# outside_needs DEB: the packages DEB needs from outside, ours followed through to theirs.
outside_needs() {
  local name
  for name in $(dpkg-deb --field "$1" Depends | sed 's/([^)]*)//g; s/[,|]/ /g'); do
    if [ -n "${deb_of[$name]:-}" ]; then outside_needs "${deb_of[$name]}"; else echo "$name"; fi
  done
}
for raster in "$scratch"/packages/libskelvane-raster*.deb; do
  needs=$(outside_needs "$raster" | sort -u)
  # Everything those need in turn, whatever this machine has installed already.
  # shellcheck disable=SC2086  # the names are words
  closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $needs | grep -v '^ ' | sort -u)
  grep -i qt <<<"$closure" && fail "$(basename "$raster") needs Qt"
done

root=$scratch/root
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done

[ -f "$root/usr/share/doc/libskelvane-ximage3-dev/html/index.html" ] || fail "libskelvane-ximage3-dev holds no reference"
# Debian's place for Python packages, on /usr/bin/python3's path.
python_dir=lib/python3/dist-packages
[ -f "$root/usr/$python_dir/skelvane/__init__.py" ] || fail "python3-skelvane has no skelvane/ in /usr/$python_dir"
for file in README.md examples/radar.py; do
  [ -f "$root/usr/share/doc/python3-skelvane/$file" ] || fail "python3-skelvane has no $file in its doc folder"
done
[ "$(dpkg-deb --field "$scratch"/packages/python3-skelvane_*.deb Suggests)" = python3-pyqt6 ] ||
  fail "python3-skelvane does not suggest python3-pyqt6, which skelvane.qt needs"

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

echo "installed to another prefix than the configured /usr, the binaries find our libraries there"
elsewhere=$scratch/elsewhere
quietly cmake --install "$scratch/build" --prefix "$elsewhere"
for binary in "$elsewhere"/bin/skelvane "$elsewhere"/lib/*/libskelvane-ximage3.so "$elsewhere"/lib/*/qt6/plugins/designer/*.so \
  "$elsewhere/$python_dir"/skelvane/_skelvane*.so; do
  ldd "$binary" | awk -v prefix=" => $elsewhere/" '/libskelvane/ && !index($0, prefix) { print; found = 1 } END { exit found }' ||
    fail "$binary does not find our libraries in $elsewhere"
done
# As the README says for another prefix: its dist-packages on PYTHONPATH.
PYTHONPATH=$elsewhere/$python_dir /usr/bin/python3 "$here/python-circle.py" "$elsewhere/$python_dir/skelvane" ||
  fail "the module installed in $elsewhere"

mkdir -p "$out"
rm -f "$out"/*.deb
cp "${debs[@]}" "$out"
echo "package: seven packages built, checked and started"
