#!/bin/bash
# One player's first battle in a convention's qualifier, on a server that keeps stand-ins and whose clock stands in
# the first qualifier's days: a first start past the tutorial, the rank at which the convention opens, and a battle
# against a stand-in, with the qualifier's home before and after. Each journey is a start of the game.
#   run.sh SERVER DRIVE RAISE_RANK FIRST_START QUALIFIER_BATTLE
set -euo pipefail
# A Monday morning: the first qualifier runs to Wednesday's end.
SERVER_OPTIONS=(--skip-tutorial --clock "2027-01-04 10:00:00")
source "$(dirname "$0")/../stand-ins.sh" "$1" "$2"
raise_rank=$(realpath "$3")
first_start=$(realpath "$4") qualifier_battle=$(realpath "$5")

start_server
play "$first_start"
stop_server

"$raise_rank" "$work/server" 5

start_server --stand-ins
await_stand_in
play "$qualifier_battle"
