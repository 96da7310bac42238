#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under valgrind in a virtual X server: start, sweep,
# exit by the menu. Any definite leak or memory error fails the test.
set -euo pipefail
binary=$1
palette=$2
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/x-server.sh" bash -s "$here" "$binary" "$palette" <<'INNER'
set -euo pipefail
here=$1
source "$here/lib.sh"
workdir=$(mktemp -d)
at_exit 'rm -rf "$workdir"'
cp "$3" "$workdir/geo4.pal"
export QT_ENABLE_REGEXP_JIT=0
LAUNCHER="valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=99 --suppressions=$here/valgrind.supp"
start_program "$2" "$workdir"
press alt+s
sleep 2
exit_by_menu
echo "leaks: none under valgrind"
INNER
