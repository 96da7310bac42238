#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# x-server.sh COMMAND...: runs COMMAND with DISPLAY set to a new virtual X
# server of its own. Xvfb picks a free display number itself (-displayfd, which
# also tells when it accepts connections), so several may run at once.
# -noreset: a server resets whenever its last client leaves, refusing
# connections meanwhile, and the tests start one client after another.
# X_SERVER_PID names the server, for a test that stops it; a stopped server
# is continued before it is ended.
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; kill -CONT "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$dir/log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$dir/display" ] || { echo "x-server: Xvfb did not start" >&2; exit 1; }
code=0
DISPLAY=:$(head -n 1 "$dir/display") X_SERVER_PID=$server "$@" || code=$?
exit "$code"
