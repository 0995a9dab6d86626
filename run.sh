#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, prepares build/ as the board's program
# folder with the demo database, starts the message-hub stand-in and then the order board. Safe to
# run again: the demo set-up adds nothing twice and existing Database.Ini settings are kept.
# "./run.sh --yonetim" starts the administrators' program on the same folder instead of the board.
set -euo pipefail
cd "$(dirname "$0")"
program=novarta-siparis
case "${1:-}" in
  "") ;;
  --yonetim) program=novarta-yonetim ;;
  *) echo "usage: $0 [--yonetim]" >&2; exit 2 ;;
esac
./tools/setup.sh
./tools/build.sh

# The board reads Database.Ini and siparis.wav from its executable's folder, so build/ is the
# program folder.
./build/novarta-demo-setup --folder build

if [ "$program" = novarta-yonetim ]; then
  # The administrators' program sends nothing to the hub: no stand-in needed.
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: starting the administrators' program under a virtual display (xvfb-run)."
    exec xvfb-run -a ./build/novarta-yonetim
  fi
  exec ./build/novarta-yonetim
fi

hub_log=build/hub-stand-in.log
hub_pid=""
stop_hub() {
  if [ -n "$hub_pid" ]; then
    kill "$hub_pid" 2>/dev/null || true
    wait "$hub_pid" 2>/dev/null || true
  fi
}
trap stop_hub EXIT
trap 'exit 130' INT TERM

./build/novarta-hub-stand-in >"$hub_log" 2>&1 &
hub_pid=$!
sleep 0.3
if kill -0 "$hub_pid" 2>/dev/null; then
  echo "Message-hub stand-in on http://127.0.0.1:5080; watch it with: tail -f $hub_log"
else
  # Usually a stand-in of an earlier run still holds the port; the board's messages go there.
  echo "Message-hub stand-in did not start (see $hub_log); the board keeps whatever listens on port 5080."
  hub_pid=""
fi
echo "Add order lines with: ./build/novarta-pos-simulator --folder build --lines 5 --station food"

board=(./build/novarta-siparis)
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: starting the board under a virtual display (xvfb-run)."
  board=(xvfb-run -a ./build/novarta-siparis)
fi
# Not exec'd: the stand-in is stopped when the board exits.
rc=0
"${board[@]}" || rc=$?
exit "$rc"
