#!/usr/bin/env bash
# Checks the includes of every source file under src/ against the layering
# table (scripts/layering.txt): model folders include no QtWidgets header,
# and a folder includes headers only of itself and of the folders its row
# names. Usage: check-layering.sh [--root dir] [--table file]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table=""
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="$(cd "$2" && pwd)"; shift 2 ;;
    --table) table="$2"; shift 2 ;;
    *) echo "check-layering: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$table" ] || table="$root/scripts/layering.txt"
src="$root/src"

declare -A kind allowed
while read -r folder folderKind includes; do
  case "$folder" in ''|'#'*) continue ;; esac
  if [ "$folderKind" != model ] && [ "$folderKind" != widgets ]; then
    echo "check-layering: $table: kind of $folder must be model or widgets" >&2
    exit 2
  fi
  kind[$folder]="$folderKind"
  [ "$includes" = "-" ] && includes=""
  allowed[$folder]=" $includes "
done <"$table"

# The QtWidgets class headers, from the installed Qt.
declare -A widgetHeaders
widgetsDir=""
for dir in /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
  [ -d "$dir" ] && widgetsDir="$dir" && break
done
if [ -n "$widgetsDir" ]; then
  for header in "$widgetsDir"/Q*; do
    name="${header##*/}"
    case "$name" in *.h) ;; *) widgetHeaders[$name]=1 ;; esac
  done
else
  echo "check-layering: warning: no QtWidgets headers found; only <QtWidgets/...> is checked" >&2
fi

# Where each header name of the tree lives (folders relative to src/; a
# name found in several folders lists them all).
declare -A headerFolder
while IFS= read -r -d '' header; do
  rel="${header#"$src"/}"
  name="${rel##*/}"
  headerFolder[$name]="${headerFolder[$name]:-} ${rel%/*}"
done < <(find "$src" -name '*.h' -print0 | sort -z)

errors=0
declare -A warned
while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  folder="${rel%/*}"
  [ "$folder" = "$rel" ] && folder=""
  if [ -z "${kind[$folder]:-}" ]; then
    if [ -z "${warned[$folder]:-}" ]; then
      echo "check-layering: warning: src/$folder has no row in ${table#"$root"/}"
      warned[$folder]=1
    fi
    continue
  fi
  while IFS= read -r line; do
    number="${line%%:*}"
    text="${line#*:}"
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      included="${BASH_REMATCH[1]}"
      if [ -f "$src/$folder/$included" ]; then
        targets="$(cd "$(dirname "$src/$folder/$included")" && pwd)"
        targets="${targets#"$src"}"
        targets="${targets#/}"
      else
        targets="${headerFolder[${included##*/}]:-}"
      fi
      targets="${targets# }"
      [ -n "$targets" ] || continue # generated or outside src/
      # Fine when any folder holding the name is the own one, an allowed
      # one or one without a row.
      fine=0
      for target in $targets; do
        if [ "$target" = "$folder" ] || [ -z "${kind[$target]:-}" ] \
          || [[ "${allowed[$folder]}" == *" $target "* ]]; then
          fine=1
          break
        fi
      done
      if [ "$fine" -eq 0 ]; then
        echo "src/$rel:$number: includes \"$included\" of src/${targets// /, src/}, not in the row of src/$folder"
        errors=$((errors + 1))
      fi
    elif [ "${kind[$folder]}" = model ] \
      && [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      included="${BASH_REMATCH[1]}"
      if [[ "$included" == QtWidgets/* ]] || [ -n "${widgetHeaders[$included]:-}" ]; then
        echo "src/$rel:$number: model folder src/$folder includes the QtWidgets header <$included>"
        errors=$((errors + 1))
      fi
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "$src" \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$errors" -gt 0 ]; then
  echo "check-layering: $errors include(s) break the layering (${table#"$root"/})"
  exit 1
fi
echo "check-layering: OK"
