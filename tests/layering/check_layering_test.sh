#!/usr/bin/env bash
# The layering check on a small tree: each kind of break is reported with
# its file and line; allowed includes, generated headers, a header name that
# an allowed folder also holds and folders without a row are not.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
check="$here/../../scripts/check-layering.sh"
output="$(bash "$check" --root "$here/fixture" --table "$here/fixture/layering.txt")"
status=$?
failed=0
expect() {
  if ! grep -qF -- "$1" <<<"$output"; then
    echo "missing: $1"
    failed=1
  fi
}
refuse() {
  if grep -qF -- "$1" <<<"$output"; then
    echo "unexpected: $1"
    failed=1
  fi
}
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; failed=1; }
expect 'src/low/Low.h:3: includes "High.h" of src/high, not in the row of src/low'
expect 'src/low/Low.h:7: model folder src/low includes the QtWidgets header <QWidget>'
expect 'src/low/LowPart.h:3: model folder src/low includes the QtWidgets header <QtWidgets/QLabel>'
expect 'src/high/High.h:4: includes "LowView.h" of src/low/widgets, not in the row of src/high'
expect 'warning: src/fresh has no row'
expect 'check-layering: 4 include(s) break the layering'
refuse 'QString'
refuse 'LowView.h:'
refuse 'Fresh.h'
refuse 'ui_HighPage.h'
refuse 'Common.h' # found in an allowed folder as well as in a forbidden one
[ "$failed" -eq 0 ] || { echo "--- output:"; echo "$output"; exit 1; }
echo "check_layering_test: OK"
