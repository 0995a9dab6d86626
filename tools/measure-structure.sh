#!/bin/bash
# Prints three structure figures of the program's own code (tests/, bench/ and build folders left out):
#   1. mutable globals per 10,000 lines: namespace-scope variables (extern declarations, reference
#      aliases, file-level variables of .cpp files), class-static data members and function-local
#      statics that are not const; lines = non-blank lines of the .cpp/.h files counted;
#   2. setting reads by a section/key string pair outside the one place that implements reading by id;
#   3. isSqlServer() calls outside data/.
# Usage: tools/measure-structure.sh [-v]   (-v lists what was counted)
set -euo pipefail
cd "$(dirname "$0")/.."
verbose=${1:-}

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -Ev '^(tests|bench|build[^/]*)/')
mapfile -t cpps < <(printf '%s\n' "${files[@]}" | grep '\.cpp$')
mapfile -t headers < <(printf '%s\n' "${files[@]}" | grep '\.h$')

lines=$(cat "${files[@]}" | grep -cv '^[[:space:]]*$')

notConst='const |constexpr|static_cast|static_assert'
# extern variables and reference aliases at namespace scope
externs=$(grep -HnE '^extern ' "${files[@]}" | grep -vE 'extern "C"|extern const' || true)
aliases=$(grep -HnE '^inline [A-Za-z_:<>]+& [A-Za-z_]+ *=' "${files[@]}" || true)
declared=$(printf '%s\n' "$externs" | sed -E 's|//.*||' | sed -nE 's/.*[ *&]([A-Za-z_][A-Za-z0-9_]*);.*/\1/p' | sort -u)
# file-level variables of .cpp files (also in anonymous namespaces), not the definitions of the externs
fileLevel=$(grep -HnE '^(static +)?[A-Za-z_][A-Za-z0-9_:<>, *]*[ *&]([A-Za-z_][A-Za-z0-9_]*)( *=[^(]*| *\{.*\}| *= *\[.*|)? *; *(//.*)?$' "${cpps[@]}" \
    | grep -vE ":[0-9]+:(const |constexpr|static const|static constexpr|using|typedef|class|struct|enum|friend|return|namespace|template|extern)" \
    | while IFS= read -r hit; do
        name=$(printf '%s' "$hit" | sed -nE 's/^[^:]*:[0-9]+:(static +)?[A-Za-z_][A-Za-z0-9_:<>, *]*[ *&]([A-Za-z_][A-Za-z0-9_]*)( *=.*| *\{.*\}|)? *;.*/\2/p')
        grep -qx "$name" <<<"$declared" || printf '%s\n' "$hit"
      done || true)
# class-static data members in headers and statics inside functions (not functions themselves)
statics=$( { grep -HnE '^[[:space:]]+static ' "${headers[@]}" | grep -vE '\(' || true
             grep -HnE '^[[:space:]]+static ' "${cpps[@]}" | grep -vE '\)[[:space:]]*(const)?[[:space:]]*(override)?[[:space:]]*(\{.*)?$' || true; } \
           | grep -vE ":[0-9]+:[[:space:]]+static +($notConst)" | grep -vE "static (const|constexpr) " || true)

count() { if [ -z "$1" ]; then echo 0; else printf '%s\n' "$1" | grep -c .; fi; }
nGlobals=$(( $(count "$externs") + $(count "$aliases") + $(count "$fileLevel") + $(count "$statics") ))

# string-keyed setting reads: calls of the section/key functions of the configuration store and the
# session link, and of local helpers handed a section or key text, outside the one implementation
implementation='^session/(ConfigStore|SettingRead)\.cpp:'
storeApi='ConfigValue|ConfigValuePC|ConfigInt|ReadConfig|ReadConfigPC|readConfig|readConfigPC'
helpers='setting|settingPC|settingInt|settingOn|configOn|config|configPC|configured|formSetting|workstationSetting|reportSetting'
keyText='QStringLiteral|QString::fromUtf8|QLatin1String|"|k[A-Z][A-Za-z]*[,)]|section'
keyed=$(git grep -nE "\b($storeApi)\(|\b($helpers)\(\s*($keyText)" -- "${files[@]}" | grep -vE "$implementation" \
          | grep -vE '^[^:]+\.h:[0-9]+:' | grep -vE ':[0-9]+:(QString|int|bool|void) [A-Za-z_:]+\((const )?QString' || true)
sqlServer=$(git grep -nE '\bisSqlServer\(\)' -- "${files[@]}" | grep -v '^data/' || true)

if [ "$verbose" = "-v" ]; then
    printf '%s\n' "--- extern" "$externs" "--- aliases" "$aliases" "--- file level" "$fileLevel" "--- statics" "$statics" \
        "--- keyed reads" "$keyed" "--- isSqlServer" "$sqlServer"
fi
echo "lines of code (non-blank .cpp/.h, without tests/ bench/ build*/): $lines"
echo "mutable globals: $nGlobals = $(awk -v g="$nGlobals" -v l="$lines" 'BEGIN { printf "%.1f", g * 10000 / l }') per 10,000 lines"
echo "string-keyed setting reads: $(count "$keyed")"
echo "isSqlServer() calls outside data/: $(count "$sqlServer")"
