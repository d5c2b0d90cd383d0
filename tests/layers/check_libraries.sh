#!/usr/bin/env bash
# The engine libraries stay free of windows: no object of theirs calls ui::current() (they return values or
# throw, and the windows or the command line show them) or uses a symbol of Qt Widgets, and kelmaro-cli
# loads no Qt Widgets.
# Usage: check_libraries.sh QT_WIDGETS_SO KELMARO_CLI [--pending OBJECT...] -- LIBRARY.a...
# --pending names the objects ("library.a:File.cpp.o") that still call ui::current() until their messages
# move to the windows: a new caller fails, and so does a pending one that no longer calls it, so the list
# stays true and only shrinks.
set -euo pipefail
widgets_so=$1 cli=$2
shift 2
pending=()
if [ "${1:-}" = --pending ]; then
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do pending+=("$1"); shift; done
fi
[ "${1:-}" = -- ] && shift
[ $# -gt 0 ] || { echo "no libraries to check" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
nm -D --defined-only "$widgets_so" | awk '{sub(/@.*/, "", $NF); print $NF}' | LC_ALL=C sort -u >"$scratch/widgets"
[ -s "$scratch/widgets" ] || { echo "no symbols read from $widgets_so" >&2; exit 2; }

faults=0
for lib in "$@"; do
  name=$(basename "$lib")
  # "library.a:object.o: U symbol", mangled, one line per use.
  nm -A --undefined-only "$lib" | awk '$(NF-1) == "U" {print $1 "\t" $NF}' | sort -u >"$scratch/uses"
  while IFS=$'\t' read -r where symbol; do
    echo "$name ${where#*:} uses Qt Widgets: $(echo "$symbol" | c++filt)"
    faults=$((faults + 1))
  done < <(LC_ALL=C sort -t$'\t' -k2,2 "$scratch/uses" | LC_ALL=C join -t$'\t' -1 2 -2 1 -o 1.1,1.2 - "$scratch/widgets")
  while read -r where; do
    object=${where%:}
    object=$name:${object#*:}
    if [[ " ${pending[*]} " == *" $object "* ]]; then
      echo "$object still calls ui::current() (pending)"
      echo "$object" >>"$scratch/seen"
    else
      echo "$object calls ui::current()"
      faults=$((faults + 1))
    fi
  done < <(nm -A -C --undefined-only "$lib" | awk '/ U ui::current\(\)$/ {print $1}' | sort -u)
done
for object in "${pending[@]}"; do
  if ! grep -qxF "$object" "$scratch/seen" 2>/dev/null; then
    echo "$object no longer calls ui::current(): take it off the pending list"
    faults=$((faults + 1))
  fi
done

if ldd "$cli" | grep -q 'libQt6Widgets'; then
  echo "$(basename "$cli") loads Qt Widgets: $(ldd "$cli" | grep -o 'libQt6Widgets[^ ]*' | head -1)"
  faults=$((faults + 1))
fi

echo "$# libraries and $(basename "$cli") checked, $faults faults"
[ "$faults" -eq 0 ]
