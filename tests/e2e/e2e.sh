#!/usr/bin/env bash
# End-to-end test: runs the real program in a virtual X server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec xvfb-run -a -s '-screen 0 1024x768x24' bash "$here/scenarios.sh" "$@"
