#!/bin/bash
# How journeys whose fight is chance are run: one whose fight is lost at every attempt is played three times, each
# loss named, and then fails; one lost at first passes when played again; any other failure fails at once; and a
# sequence of journeys against one server starts again whole, in a fresh work folder with a fresh server.
#   test.sh SERVER DRIVE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fight_again=$here/../fight-again.sh
server=$(realpath "$1") drive=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What the drive leaves of a fault lands here.
cd "$work"

fail() {
    echo "$*" >&2
    exit 1
}

# run COMMAND...: runs it under the runner, with its error output in $work/errors, and sets $status.
run() {
    status=0
    "$fight_again" "$@" 2>"$work/errors" || status=$?
    cat "$work/errors" >&2
}

# count TEXT: how many lines of the error output hold it.
count() {
    grep -c -F -e "$1" "$work/errors" || true
}

# A real fight, given up at every attempt: three new players on three new servers, and the third loss fails.
run "$drive" --no-draw --skip-tutorial "$here/give-up.txt"
((status == 75)) || fail "three lost fights ended with $status, not 75"
(($(count 'give-up.txt:15: wait-win VICTORY! | YOU LOSE: the fight on Auto was lost ("YOU LOSE"): seed ') == 3)) ||
    fail "the drive did not name each of three lost fights with its seed"
for attempt in 1 2; do
    (($(count "fight-again: attempt $attempt of 3 lost its fight: the journey starts again") == 1)) ||
        fail "the runner did not say that attempt $attempt was lost"
done
(($(count "fight-again: attempt 3 of 3 lost its fight as well: the journey fails") == 1)) ||
    fail "the runner did not say that the last attempt was lost"
[ ! -e drive-failure.json ] || fail "a lost fight left a fault's evidence"

# The runner against a stand-in for the drive: the statuses of its attempts (75 a lost fight), how the runner ends,
# and after how many attempts.
export RUNS=$work/runs STATUSES
while read -r statuses expected attempts; do
    STATUSES=${statuses//,/ }
    : >"$RUNS"
    run "$here/fake-drive.sh"
    runs=$(wc -l <"$RUNS")
    ((status == expected && runs == attempts)) ||
        fail "attempts ending with $statuses: the runner ended with $status after $runs, not $expected after $attempts"
    (($(count "lost its fight") == $(grep -o -w 75 <<<"$STATUSES" | wc -l))) ||
        fail "attempts ending with $statuses: the runner did not say each lost fight once"
done <<'CASES'
0       0  1
75,0    0  2
75,75,0 0  3
1       1  1
75,1    1  2
CASES

# Journeys in turn against one server: after the first lost its fight, the second attempt plays them all again, with
# another profile, beside another server, and the first attempt's work folder is gone.
STATUSES="75 0"
: >"$RUNS"
run "$here/../restart/run.sh" "$server" "$here/fake-drive.sh" "$here/give-up.txt"
((status == 0)) || fail "journeys against one server passed at their second attempt, but the runner ended with $status"
mapfile -t profiles < <(grep -o -e '--profile [^ ]*' "$RUNS" | cut -d' ' -f2)
mapfile -t servers < <(grep -o -e '--server [^ ]*' "$RUNS" | cut -d' ' -f2)
((${#profiles[@]} == 2 && ${#servers[@]} == 2)) || fail "journeys against one server were not played twice"
[ "${profiles[0]}" != "${profiles[1]}" ] || fail "the second attempt played with the first's profile"
[ "${servers[0]}" != "${servers[1]}" ] || fail "the second attempt played beside the first's server"
[ ! -e "${profiles[0]}" ] && [ ! -e "${servers[0]}" ] || fail "the first attempt's work folder was left"
