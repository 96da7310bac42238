#!/usr/bin/env bash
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

PATH=$prefix/bin:$PATH "$here/x-server.sh" bash -s "$here" "$(field Exec)" "$(field Path)" <<'INNER'
set -euo pipefail
source "$1/lib.sh"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
start_program "$(command -v "$2")" "$3"
screenshot "$XDG_RUNTIME_DIR/shot.png"
expect_pixel "$XDG_RUNTIME_DIR/shot.png" 358 207 "$(palette_rgb "$3/geo4.pal" 3)" "sweep ring in the installed palette's colour"
exit_by_menu
INNER
echo "install: the installed program started from its desktop entry"
