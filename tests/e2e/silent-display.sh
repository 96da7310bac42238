#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# silent-display.sh BINARY (run by x-server.sh): an X server that accepts the
# connection but does not answer, stopped with SIGSTOP. The program gives up
# on one that stays silent, naming the display, with exit code 1 and nothing
# left running; one that answers after a pause shorter than the program's
# patience gets its window.
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
scratch=$(mktemp -d)
at_exit 'kill -CONT "$X_SERVER_PID"; rm -rf "$scratch"'

kill -STOP "$X_SERVER_PID"
# Far beyond the program's patience: a program still waiting then fails the test.
fails_to_start "with a display that does not answer it gives up, says which and ends" timeout 30 "$binary"
said_line "skelvane: the X display \"$DISPLAY\" does not answer"

echo "a display that answers after a pause of 3.5 s is waited for"
(sleep 3.5; kill -CONT "$X_SERVER_PID") &
end_at_exit $!
start_program "$binary" "$scratch"
exit_by_menu
echo "silent-display: a silent display ends the start, a slow one does not"
