#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and starts the order board.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
./tools/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: starting the board under a virtual display (xvfb-run)."
  exec xvfb-run -a ./build/novarta-siparis
fi
exec ./build/novarta-siparis
