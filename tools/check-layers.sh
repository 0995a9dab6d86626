#!/usr/bin/env bash
# Fails when the code leaves its layer. Layers, lowest first (one rank per line):
#   platform; data; session; users localisation; forms; text_printing messaging utilities; reporting;
#   order_board administration
# and tools/ and report_runner/, whose programs stand above them all. It refuses:
#   - an include of a header of a layer above the file's own, or of a sibling layer;
#   - a window header (a ui/ folder) or a Qt Widgets header included by a file outside a ui/ folder,
#     so that core code never needs widgets;
#   - the engine asked outside data/ (isSqlServer(), SQLServerMode): callers ask the dialect for the
#     feature they need.
# A program's main.cpp is its entry: it creates the application and its first window, so it may
# include window and Qt Widgets headers; like every other file it looks only down.
# One grep reads every file once and one awk judges every line, so the check costs no process per file.
set -euo pipefail
cd "$(dirname "$0")/.."

widgets_dir=""
for candidate in /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
  [ -d "$candidate" ] && widgets_dir=$candidate && break
done
if [ -z "$widgets_dir" ]; then
  echo "Qt Widgets headers not found: run tools/setup.sh first."
  exit 1
fi

folders=()
for folder in platform data session users localisation forms text_printing messaging utilities reporting \
              order_board administration tools report_runner; do
  [ -d "$folder" ] && folders+=("$folder")
done

# The Qt Widgets class headers (QWidget, QDialog, ...) by name, then every line that matters.
{
  ls "$widgets_dir" | sed 's/^/WIDGET:/'
  grep -rnE '^\s*#\s*include\s*[<"]|isSqlServer\s*\(|SQLServerMode' "${folders[@]}" \
    --include='*.h' --include='*.cpp' || true
} | awk '
function rank(layer) {
  if (layer == "platform") return 0
  if (layer == "data") return 1
  if (layer == "session") return 2
  if (layer == "users" || layer == "localisation") return 3
  if (layer == "forms") return 4
  if (layer == "text_printing" || layer == "messaging" || layer == "utilities") return 5
  if (layer == "reporting") return 6
  if (layer == "order_board" || layer == "administration") return 7
  if (layer == "tools" || layer == "report_runner") return 8
  return -1
}
function refuse(why) { print file ":" line ": " why ": " text; status = 1 }
/^WIDGET:/ { widget[substr($0, 8)] = 1; next }
{
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  line = rest; sub(/:.*/, "", line)
  text = substr(rest, length(line) + 2)
  own = file; sub(/\/.*/, "", own)
  inUi = (file ~ /(^|\/)ui\//)
  isMain = (file ~ /\/main\.cpp$/)

  if (text !~ /^[ \t]*#[ \t]*include/) {
    if (own != "data" && text !~ /^[ \t]*\/\//) refuse("the engine is asked outside data/ (ask the dialect)")
    next
  }
  if (match(text, /"[a-z_]+\//)) {
    target = substr(text, RSTART + 1, RLENGTH - 2)
    if (rank(target) >= 0 && target != own && rank(target) >= rank(own))
      refuse(own " may not include " target)
    if (!inUi && !isMain && text ~ /"[^"]*\/ui\//)
      refuse("code outside ui/ may not include a window header")
  }
  if (!inUi && !isMain && match(text, /<Qt?Widgets|<Q[A-Za-z0-9]+>/)) {
    header = substr(text, RSTART + 1, RLENGTH - 1); sub(/>$/, "", header); sub(/\/.*/, "", header)
    if (header == "QtWidgets" || (header in widget))
      refuse("code outside ui/ may not include Qt Widgets")
  }
}
END { exit status }
' && echo "Layer includes: every include looks down, no widgets outside ui/, the engine is asked only in data/."
