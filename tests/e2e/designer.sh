#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Qt Designer, the real one, opens a form holding a TXImage3 with the plugin
# from an installed prefix (found through QT_PLUGIN_PATH, as the README tells
# a user with another prefix). The plugin must load, and the control on the
# form must be ours: it covers the form's dotted grid with its blank picture,
# where a class Designer cannot create would leave a grid-dotted placeholder.
#   designer.sh --build BUILD_DIR   installs BUILD_DIR into a temporary prefix first
#   designer.sh --system            the plugin in Qt's own plugin folder (after apt-get)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
case $1 in
  --build)
    cmake --install "$2" --prefix "$prefix" >/dev/null
    plugins=$(dirname "$(dirname "$(find "$prefix" -name 'libskelvane_designer.so')")") ;;
  --system) plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS) ;;
  *) echo "usage: designer.sh --build BUILD_DIR | --system" >&2; exit 2 ;;
esac

"$here/x-server.sh" bash -s "$here" "$plugins" <<'INNER'
set -euo pipefail
source "$1/lib.sh"
export HOME=$XDG_RUNTIME_DIR  # Designer keeps its settings there: start afresh
log=$XDG_RUNTIME_DIR/designer.log
QT_PLUGIN_PATH=$2 QT_DEBUG_PLUGINS=1 "$(qtpaths6 --query QT_INSTALL_BINS)/designer" "$1/designer-form.ui" >"$log" 2>&1 &
PID=$!
end_at_exit "$PID"
for _ in $(seq 300); do
  xdotool search --onlyvisible --name '^Qt Designer$' >/dev/null 2>&1 && break
  kill -0 "$PID" 2>/dev/null || fail "Designer ended before its window appeared"
  sleep 0.1
done
sleep 1.5  # the form opens after the main window
grep -q "libskelvane_designer.so\" loaded library" "$log" || { cat "$log" >&2; fail "the plugin did not load"; }
screenshot "$XDG_RUNTIME_DIR/designer.png"
# Inside the form's area of Designer's window: the control's white picture, no grid dot.
lowest=$(convert "$XDG_RUNTIME_DIR/designer.png" -crop 60x60+170+150 -format '%[fx:minima]' info:)
[ "$lowest" = "1" ] || fail "the form does not show a TXImage3 (darkest value $lowest in the form's area)"

xdotool mousemove 54 91 click 1  # the widget box's filter
xdotool type --delay 30 TXImage3
sleep 0.5
screenshot "$XDG_RUNTIME_DIR/widget-box.png"
# Below the filter: the group's header and the entry's name, where an empty list is white.
darkest=$(convert "$XDG_RUNTIME_DIR/widget-box.png" -crop 90x40+5+108 -format '%[fx:minima]' info:)
awk -v d="$darkest" 'BEGIN { exit !(d < 0.5) }' || fail "the widget box lists no TXImage3"
INNER
echo "designer: Qt Designer loaded the installed plugin and shows TXImage3 on the form"
