#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs into a temporary prefix, validates the desktop entry, and starts the
# installed program the way a desktop would: Exec from the entry, in its Path.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/example.skelvane.Skelvane.desktop
desktop-file-validate "$entry"
field() { sed -n "s/^$1=//p" "$entry"; }
[ "$(field Path)" = "$prefix/share/skelvane" ] || { echo "FAIL: Path is $(field Path)" >&2; exit 1; }
[ -f "$prefix/share/skelvane/geo4.pal" ] || { echo "FAIL: no installed palette" >&2; exit 1; }
[ -f "$prefix/share/icons/hicolor/256x256/apps/$(field Icon).png" ] || { echo "FAIL: no icon" >&2; exit 1; }

"$here/x-server.sh" bash "$here/start-entry.sh" "$(PATH=$prefix/bin:$PATH command -v "$(field Exec)")" "$(field Path)"
echo "install: the installed program started from its desktop entry"
