#!/usr/bin/env bash
# Installs every Debian package the board, its tools and its tests need. Idempotent: packages already
# present are skipped, and nothing is downloaded when all are there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6sql6-sqlite qt6-multimedia-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libsqlite3-dev sqlite3 unixodbc unixodbc-dev tdsodbc freetds-bin
  xvfb xauth fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsqliteodbc pulseaudio python3
  libcurl4-openssl-dev libxlsxwriter-dev libcups2-dev cups cups-client cups-bsd
  python3-aiosmtpd python3-openpyxl openssl unzip
  poppler-utils python3-reportlab
  dpkg-dev x11-utils desktop-file-utils
  libsane-dev qt6-charts-dev libqt6opengl6-dev
  python3-pyftpdlib python3-openssl
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
