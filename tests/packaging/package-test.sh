#!/usr/bin/env bash
# Builds the Debian package from a normal build, unpacks it into a temporary root and checks what a
# station gets: the file list, the declared dependencies, the desktop entries, programs that find
# their libraries inside the unpacked tree, and a board that, started with an empty home folder,
# opens "Database Operations" and writes under that home folder only.
#   package-test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1
build=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/novarta-package.XXXXXX")
board_pid=""
cleanup() {
  [ -z "$board_pid" ] || kill "$board_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "== making the package"
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack could not make the package"
fi
debs=("$work"/out/novarta_*_*.deb)
[ -f "${debs[0]}" ] || fail "no novarta_<version>_<arch>.deb in $(ls "$work/out")"
deb=${debs[0]}
echo "made $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

echo "== file list"
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/files"
expected=(
  /usr/bin/novarta-siparis
  /usr/bin/novarta-yonetim
  /usr/bin/novarta-rapor
  /usr/bin/novarta-demo-setup
  /usr/bin/novarta-demo-pos-simulator
  /usr/bin/novarta-demo-hub-stand-in
  /usr/bin/novarta-demo-login-stand-in
  /usr/bin/novarta-demo-sms-stand-in
  /usr/lib/novarta/libnovarta_platform.so
  /usr/lib/novarta/libnovarta_order_board_ui.so
  /usr/lib/novarta/demo/novarta-pos-simulator
  /usr/share/novarta/siparis.wav
  /usr/share/novarta/autostart/novarta-siparis.desktop
  /usr/share/applications/novarta-siparis.desktop
  /usr/share/applications/novarta-yonetim.desktop
  /usr/share/icons/hicolor/scalable/apps/novarta-siparis.svg
  /usr/share/icons/hicolor/scalable/apps/novarta-yonetim.svg
)
for f in "${expected[@]}"; do
  grep -qx "$f" "$work/files" || fail "$f is not in the package"
done
# Tests, benchmarks, build helpers and headers stay out of a station.
if grep -E '/(tst_|bench_|board_test_child|novarta-make-chime)|\.(h|a|cmake)$|^/usr/local/' "$work/files"; then
  fail "files that do not belong on a station are in the package"
fi

echo "== declared dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
for d in libqt6widgets6 libqt6multimedia6 libqt6printsupport6 libsqlite3-0 libcurl4 libcups2 libxlsxwriter libodbc2 \
         libc6 qt6-qpa-plugins fonts-dejavu-core; do
  grep -Eq "(^|, )$d[a-z0-9.]*( |,|$)" <<<"$depends" || fail "the package does not depend on $d"
done
grep -q novarta <<<"$depends" && fail "the package depends on its own libraries: $depends"

echo "== unpacked"
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop "$root"/usr/share/novarta/autostart/*.desktop
for program in novarta-siparis novarta-yonetim novarta-rapor; do
  readelf -d "$root/usr/bin/$program" | grep -q 'RUNPATH.*\$ORIGIN/\.\./lib/novarta' ||
    fail "$program does not look for its libraries beside its folder"
  missing=$(ldd "$root/usr/bin/$program" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$program misses libraries: $missing"
  ldd "$root/usr/bin/$program" | grep libnovarta_ | grep -Evq "=> $root/usr/(bin/\.\./)?lib/novarta/" &&
    fail "$program loads layers from outside its own tree"
  "$root/usr/bin/$program" --version | grep -q "^$program " || fail "$program --version"
done
"$root/usr/bin/novarta-demo-setup" --help >/dev/null || fail "the demo set-up does not start through its link"

echo "== the unpacked board on an empty home folder"
home=$work/home
mkdir -p "$home" "$work/cwd" "$work/tmp"
touch "$work/before"
sleep 1  # file times have a one-second grain on some file systems
cat >"$work/start-board.sh" <<EOF
#!/usr/bin/env bash
cd "$work/cwd"
"$root/usr/bin/novarta-siparis" >"$work/board.log" 2>&1 &
echo \$! >"$work/board.pid"
for _ in \$(seq 1 150); do
  if xwininfo -root -tree | grep -q '"Database Operations'; then
    echo shown >"$work/dialog"
    break
  fi
  sleep 0.2
done
kill "\$(cat "$work/board.pid")" 2>/dev/null || true
wait
EOF
chmod +x "$work/start-board.sh"
env -i PATH="$PATH" HOME="$home" TMPDIR="$work/tmp" LANG=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1280x800x24" "$work/start-board.sh"
[ -f "$work/dialog" ] || { cat "$work/board.log" >&2; fail "the board did not open \"Database Operations\""; }
[ -d "$home/.local/share/novarta" ] || fail "the board did not make its folder under the home folder"
outside=$(find "$root" "$work/cwd" -newer "$work/before" -print)
[ -z "$outside" ] || fail "the board wrote outside the home folder: $outside"
echo "home folder after the first start:"
(cd "$home" && find . -path ./.cache -prune -o -print | sort)
echo "PASS"
