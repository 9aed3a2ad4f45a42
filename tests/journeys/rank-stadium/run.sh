#!/bin/bash
# One player's way into the rank stadium, on a server that keeps stand-ins: the first start, the rank that the
# championship's wins would bring, a ranked battle against a stand-in, and the standing kept after the game and the
# server start again. Each journey is a start of the game; the server starts anew before the second and the third.
#   run.sh SERVER DRIVE RAISE_RANK FIRST_START RANKED_BATTLE AFTER_RESTART
set -euo pipefail
server=$(realpath "$1") drive=$(realpath "$2") raise_rank=$(realpath "$3")
first_start=$(realpath "$4") ranked_battle=$(realpath "$5") after_restart=$(realpath "$6")

work=$(mktemp -d)
server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=
    fi
}
trap 'stop_server; rm -rf "$work"' EXIT
mkdir "$work/server" "$work/profile"

start_server() {
    # The server prints a line once it is ready.
    exec {output}< <(exec "$server" --data "$work/server" --stand-ins)
    server_pid=$!
    read -r -t 60 -u "$output" _
}

# The journeys' dumps land in the work folder.
play() {
    (cd "$work" && "$drive" --no-draw --server "$work/server" --profile "$work/profile" "$1")
}

# What the rank stadium's home showed of the player's standing and team, a line each.
standing() {
    local fields='Standing/(Rank|Rate)/Value|Team/(Name|Attack/Value|Defence/Value)|Rewards/Regular/Daily/Text'
    grep -E -A8 "\"path\": \".*RankStadiumHome\(Clone\)/($fields)\"" "$1" | grep '"text"'
}

start_server
play "$first_start"
stop_server

"$raise_rank" "$work/server" 3

start_server
play "$ranked_battle"
stop_server

start_server
play "$after_restart"

after_battle=$(standing "$work/standing-after-battle.json")
after_restart=$(standing "$work/standing-after-restart.json")
if [ -z "$after_battle" ] || [ "$after_battle" != "$after_restart" ]; then
    echo "the standing after the battle was not the one after the restart:" >&2
    diff <(echo "$after_battle") <(echo "$after_restart") >&2 || true
    exit 1
fi
