#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# system-install.sh PACKAGES: installs the raster library's Debian packages in
# PACKAGES with apt-get (as root) and builds a raster consumer against them,
# then installs every package, checks what the desktop and `man` see, starts
# /usr/bin/skelvane from the desktop entry's Path, builds and runs the
# installed examples and the SDK consumers against /usr, opens Qt Designer with
# the installed plugin, draws with the module from Debian's Python, then purges
# the packages and checks that nothing of theirs is left. It changes the
# machine, so it runs only when SKELVANE_SYSTEM_INSTALL is 1 (CI sets it);
# otherwise it is skipped (77).
set -euo pipefail
[ "${SKELVANE_SYSTEM_INSTALL:-}" = 1 ] || { echo "skipped: set SKELVANE_SYSTEM_INSTALL=1 to install the packages"; exit 77; }
packages_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
names=()
for deb in "$packages_dir"/*.deb; do names+=("$(dpkg-deb --field "$deb" Package)"); done
fail() { echo "FAIL: $*" >&2; exit 1; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
purge() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${names[@]}" >/dev/null; }

[ "$(id -u)" -eq 0 ] || fail "installing packages needs root"
for name in "${names[@]}"; do installed "$name" && fail "$name is installed already; purge it first"; done

apt_install() { DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null; }
trap 'purge 2>/dev/null || true' EXIT

echo "the raster library's packages alone: a raster consumer builds against /usr"
apt_install "$packages_dir"/libskelvane-raster*.deb
for name in "${names[@]}"; do
  [[ $name == libskelvane-raster* ]] || ! installed "$name" || fail "$name came with the raster library's packages"
done
"$here/../sdk/consume.sh" --raster-prefix /usr "$here/../../examples"

echo "installing ${names[*]} with apt-get"
apt_install "$packages_dir"/*.deb
files=$(dpkg-query -L "${names[@]}")

echo "in the menu, the software centre and man"
entry=/usr/share/applications/example.skelvane.Skelvane.desktop
desktop-file-validate "$entry"
field() { sed -n "s/^$1=//p" "$entry"; }
[ -f "/usr/share/icons/hicolor/256x256/apps/$(field Icon).png" ] || fail "no icon"
[ -f /usr/share/metainfo/example.skelvane.Skelvane.metainfo.xml ] || fail "no metainfo"
man -w skelvane >/dev/null || fail "man skelvane finds no page"
# The cache is read whole before it is searched: grep -q stops at the first
# match, and ldconfig, still writing, would end by SIGPIPE, which pipefail reports.
cache=$(ldconfig -p)
for library in libskelvane-raster libskelvane-ximage3; do
  grep -q "$library.so.[0-9.]* " <<<"$cache" || fail "the ldconfig trigger did not run for $library"
done
[ "$(command -v "$(field Exec)")" = /usr/bin/skelvane ] || fail "Exec is not /usr/bin/skelvane"

echo "started from the desktop entry's Path"
"$here/x-server.sh" bash "$here/start-entry.sh" /usr/bin/skelvane "$(field Path)"

echo "the installed examples and the SDK's consumers, built against /usr"
"$here/../sdk/consume.sh" --prefix /usr /usr/share/doc/libskelvane-ximage3-dev/examples

echo "Qt Designer with the installed plugin"
"$here/designer.sh" --system

echo "the Python module, on Debian's Python's own path (-I: no PYTHONPATH, no user folder)"
python_package=/usr/lib/python3/dist-packages/skelvane
/usr/bin/python3 -I "$here/python-circle.py" "$python_package"

echo "purged without a trace"
purge
trap - EXIT
for name in "${names[@]}"; do installed "$name" && fail "$name is still installed"; done
while read -r path; do
  # A folder may stay only while it holds files of others.
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    [ -z "$(ls -A "$path")" ] && fail "empty folder left: $path"
  elif [ -e "$path" ] || [ -L "$path" ]; then
    fail "file left: $path"
  fi
done <<<"$files"
grep -q libskelvane <<<"$(ldconfig -p)" && fail "the libraries are still in the ldconfig cache"
# What Python compiled is no file of the package's: the package's scripts remove it.
[ -e "$python_package" ] && fail "left: $python_package ($(ls -A "$python_package"))"
echo "system-install: installed, started, built against, opened in Designer, imported in Python and purged"
