#!/usr/bin/env bash
# Lists the units (headers) that have no test of their own name, tests/<layer>/tst_<Unit>.cpp, with
# the test files that include the unit directly ("-" when none does: the unit is reached only through
# another unit, or is pure data).
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(platform data session users localisation forms text_printing order_board administration)
tested=$(find tests -name 'tst_*.cpp' | sed 's|.*/tst_||; s|\.cpp$||' | sort -u)
find "${layers[@]}" -name '*.h' | sort | while read -r header; do
  unit=$(basename "$header" .h)
  grep -qx "$unit" <<<"$tested" && continue
  users=$( (grep -rlF "#include \"$header\"" tests --include="*.cpp" --include="*.h" || true) | sed "s|^tests/||" | sort | tr "\n" " ")
  echo "$header: ${users:--}"
done
