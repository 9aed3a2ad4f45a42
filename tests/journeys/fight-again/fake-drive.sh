#!/bin/bash
# Stands in for vorpa-drive: writes its arguments as a line to the file $RUNS, and ends with its run's status from the
# list $STATUSES, the first run with the first.
set -euo pipefail
echo "$*" >>"$RUNS"
read -r -a statuses <<<"$STATUSES"
runs=$(wc -l <"$RUNS")
exit "${statuses[runs - 1]}"
