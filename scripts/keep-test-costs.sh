#!/usr/bin/env bash
# Keeps the times of the last round of a preset's tests in tests/costs, from which ./check starts a fresh build
# folder's round, so that the longest tests start first there too. Only tests of 5 s or more are kept: the others
# start in their order after them, and a whole round of them changes no order.
#
#   scripts/keep-test-costs.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: scripts/keep-test-costs.sh PRESET}
costs=build/$preset/Testing/Temporary/CTestCostData.txt
[[ -f $costs ]] || {
    echo "keep-test-costs: $costs is missing: run the round first" >&2
    exit 1
}
mkdir -p tests/costs
{
    awk '$0 == "---" { exit } $3 >= 5 { printf "%s 1 %.1f\n", $1, $3 }' "$costs" | sort
    echo ---
} >"tests/costs/$preset.txt"
