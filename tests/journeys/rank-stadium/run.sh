#!/bin/bash
# One player's way into the rank stadium, on a server that keeps stand-ins: the first start, the rank that the
# championship's wins would bring, a ranked battle against a stand-in, and the standing kept after the game and the
# server start again. Each journey is a start of the game; the server starts anew before the second and the third.
#   run.sh SERVER DRIVE RAISE_RANK FIRST_START RANKED_BATTLE AFTER_RESTART
set -euo pipefail
# A Tuesday morning of the server's time zone, inside the rank stadium's opening hours, whenever the journey runs.
SERVER_OPTIONS=(--clock "2027-01-05 01:00:00")
source "$(dirname "$0")/../stand-ins.sh" "$1" "$2"
raise_rank=$(realpath "$3")
first_start=$(realpath "$4") ranked_battle=$(realpath "$5") after_restart=$(realpath "$6")

# What the rank stadium's home showed of the player's standing and team, a line each.
standing() {
    local fields='Standing/(Rank|Rate)/Value|Team/(Name|Attack/Value|Defence/Value)|Rewards/Regular/Daily/Text'
    grep -E -A8 "\"path\": \".*RankStadiumHome\(Clone\)/($fields)\"" "$1" | grep '"text"'
}

start_server --stand-ins
play "$first_start"
stop_server

"$raise_rank" "$work/server" 3

start_server --stand-ins
await_stand_in
play "$ranked_battle"
stop_server

start_server --stand-ins
play "$after_restart"

after_battle=$(standing "$work/standing-after-battle.json")
after_restart=$(standing "$work/standing-after-restart.json")
if [ -z "$after_battle" ] || [ "$after_battle" != "$after_restart" ]; then
    echo "the standing after the battle was not the one after the restart:" >&2
    diff <(echo "$after_battle") <(echo "$after_restart") >&2 || true
    exit 1
fi
