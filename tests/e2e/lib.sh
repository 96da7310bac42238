# SPDX-License-Identifier: MIT
# Helpers for driving the real program in an X server (DISPLAY is set).
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Whatever the script started in the background ends with the script, however
# it ends (a failed check, a window that never came): a program blocked before
# its window would otherwise outlive the X server and the test. The PIDs go to
# a file, so that a program started in a subshell is ended too. The script's
# own clean-up goes to at_exit, not to a trap of its own, which would replace this one.
started=$XDG_RUNTIME_DIR/started
exit_commands=()
at_exit() { exit_commands+=("$1"); }
end_at_exit() { echo "$1" >> "$started"; }
# forget PID: it was waited for, so the number is free for an unrelated process.
forget() { sed -i "/^$1\$/d" "$started"; }

# running PID: the process is there and has not ended (a zombie has).
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) && [[ ${stat##*) } != Z* ]]
}

# end_process PID: SIGTERM, and SIGKILL if it is still running 5 s later.
end_process() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 50); do
    running "$1" || return 0
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
}

clean_up() {
  local pid command
  if [ -f "$started" ]; then
    while read -r pid; do end_process "$pid"; done < "$started"
  fi
  for command in "${exit_commands[@]}"; do eval "$command"; done
  rm -rf "$XDG_RUNTIME_DIR"
}
trap clean_up EXIT

# fails_to_start WHAT COMMAND...: the program ends with exit code 1 (no abort,
# so no core dump); what it said stays in $said_file for said and said_line.
said_file=$XDG_RUNTIME_DIR/said
fails_to_start() {
  echo "$1"
  shift
  local code=0
  "$@" 2> "$said_file" || code=$?
  [ "$code" -eq 1 ] || fail "exit code $code; it said: $(cat "$said_file")"
}
said() { grep -qF -- "$1" "$said_file" || fail "it did not say '$1'; it said: $(cat "$said_file")"; }
said_line() { grep -qxF -- "$1" "$said_file" || fail "no line '$1'; it said: $(cat "$said_file")"; }
said_one_line() { [ "$(wc -l < "$said_file")" -eq 1 ] || fail "more than one line: $(cat "$said_file")"; }

# start_program BINARY WORKDIR: starts the program in WORKDIR, sets PID and WID.
# A command in LAUNCHER (e.g. valgrind and its options) runs the program.
start_program() {
  (cd "$2" && exec ${LAUNCHER:-} "$1") &
  PID=$!
  end_at_exit "$PID"
  WID=""
  for _ in $(seq 300); do
    WID=$(xdotool search --onlyvisible --name '^Skelvane$' 2>/dev/null | head -n 1) || true
    [ -n "$WID" ] && break
    kill -0 "$PID" 2>/dev/null || fail "the program ended before its window appeared"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window named Skelvane appeared"
  xdotool windowfocus --sync "$WID"
}

# window_size: prints "WIDTH HEIGHT" of the program's window.
window_size() {
  xdotool getwindowgeometry --shell "$WID" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}'
}

press() { xdotool windowfocus --sync "$WID"; xdotool key "$@"; }

# exit_by_menu: Alt+F, then X; the program must end with exit code 0.
exit_by_menu() {
  press alt+f
  sleep 0.3
  press x
  local code=0
  for _ in $(seq 300); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && { kill "$PID"; fail "the program did not end after File, Exit"; }
  wait "$PID" || code=$?
  forget "$PID"
  [ "$code" -eq 0 ] || fail "exit code $code"
}

# client_origin: prints "X Y" of the client area's top-left on the screen
# (below the menu bar; there is no window manager, so no frame).
client_origin() {
  xdotool getwindowgeometry --shell "$WID" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^HEIGHT/{h=$2} END{print x, y + h - 449}'
}

# screenshot FILE: the whole screen. A failing import fails the test, also
# where the caller tests a status and set -e does not apply.
screenshot() { import -window root -depth 8 "$1" || fail "import could not take a screenshot"; }

# pixel FILE X Y: prints "R G B" of the screen pixel at client coordinates (X, Y).
pixel() {
  local ox oy
  read -r ox oy < <(client_origin)
  convert "$1" -format "%[fx:int(255*p{$(($2 + ox)),$(($3 + oy))}.r+0.5)] %[fx:int(255*p{$(($2 + ox)),$(($3 + oy))}.g+0.5)] %[fx:int(255*p{$(($2 + ox)),$(($3 + oy))}.b+0.5)]" info:
}

# expect_pixel FILE X Y "R G B" WHAT
expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: client pixel ($2, $3) is $got, expected $4"
}

# palette_rgb PALETTE INDEX: prints "R G B" of a palette file's entry.
palette_rgb() {
  od -An -tu1 -j $(($2 * 4)) -N3 "$1" | awk '{print $1, $2, $3}'
}

# display_digest FILE: sets DIGEST to a digest of the 400x400 display in a
# screenshot. Called directly, not in a subshell, so a failing convert fails the test.
display_digest() {
  local ox oy
  read -r ox oy < <(client_origin)
  DIGEST=$(convert "$1" -crop "400x400+$((ox + 8))+$((oy + 8))" +repage ppm:- | md5sum) ||
    fail "convert could not read the display in $1"
}

# palette_indices PALETTE "R G B": prints every index whose entry has that colour.
palette_indices() {
  od -An -v -tu1 -w4 "$1" | awk -v rgb="$2" '{ if ($1 " " $2 " " $3 == rgb) print NR - 1 }'
}

# layer_pixel FILE X Y: "R G B" of display layer pixel (X, Y), y upward from the bottom row.
layer_pixel() { pixel "$1" $((8 + $2)) $((8 + 399 - $3)); }

# expect_first_frame SHOT PALETTE: the first frame's overlays, its unswept
# centre and the legend's ends, in the palette's colours.
expect_first_frame() {
  local shot=$1 palette=$2
  local c2 c3
  c2=$(palette_rgb "$palette" 2)
  c3=$(palette_rgb "$palette" 3)
  expect_pixel "$shot" 238 207 "$c2" "range ring 30 at (230, 200)"
  expect_pixel "$shot" 68 207 "$c2" "axis at (60, 200)"
  expect_pixel "$shot" 358 207 "$c3" "sweep ring at (350, 200)"
  expect_pixel "$shot" 208 207 "$(palette_rgb "$palette" 0)" "centre, not yet swept"
  expect_pixel "$shot" 421 274 "$(palette_rgb "$palette" 31)" "legend row 31"
  expect_pixel "$shot" 466 51 "$(palette_rgb "$palette" 255)" "legend row 254"
}
