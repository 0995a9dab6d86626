#!/usr/bin/env bash
# Fails when a file includes a header of a layer above its own, of a sibling layer, or when code
# outside a ui/ folder includes a window header. Layers, lowest first (one rank per line):
#   platform; data; session; users localisation; forms; reporting text_printing messaging utilities;
#   order_board administration
set -euo pipefail
cd "$(dirname "$0")/.."

rank_of() {
  case "$1" in
    platform) echo 0 ;;
    data) echo 1 ;;
    session) echo 2 ;;
    users|localisation) echo 3 ;;
    forms) echo 4 ;;
    reporting|text_printing|messaging|utilities) echo 5 ;;
    order_board|administration) echo 6 ;;
    *) echo -1 ;;
  esac
}

status=0
for layer in platform data session users localisation forms reporting text_printing messaging utilities order_board administration; do
  [ -d "$layer" ] || continue
  own=$(rank_of "$layer")
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$text")
    rank=$(rank_of "$target")
    [ "$rank" -ge 0 ] || continue
    if [ "$target" != "$layer" ] && [ "$rank" -ge "$own" ]; then
      echo "$file:$line: $layer may not include $target: $text"
      status=1
    fi
    if [[ "$file" != */ui/* && "$text" == *'/ui/'* ]]; then
      echo "$file:$line: code outside ui/ may not include a window header: $text"
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include "[a-z_]+/' "$layer" --include='*.h' --include='*.cpp' | grep -v '/main.cpp:' || true)
done
[ "$status" -eq 0 ] && echo "Layer includes: every include looks down."
exit "$status"
