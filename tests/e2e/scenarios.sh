#!/usr/bin/env bash
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

workdir=$(mktemp -d)
trap 'rm -rf "$workdir" "$XDG_RUNTIME_DIR"' EXIT

echo "window opens with a 525x449 client area and closes by File, Exit"
start_program "$binary" "$workdir"
read -r width height < <(window_size)
[ "$width" -eq 525 ] || fail "window width $width"
menu=$((height - 449))
[ "$menu" -gt 10 ] && [ "$menu" -lt 40 ] || fail "window height $height leaves no room for a menu bar above 449"
exit_by_menu

echo "e2e: all scenarios passed"
