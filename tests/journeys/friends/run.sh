#!/bin/bash
# Two players on one server, each with a profile of its own, who take turns: each journey is a start of the game as
# the player its name begins with, "first-" or "second-", so that each sees what the other did meanwhile.
#   run.sh SERVER DRIVE JOURNEY...
set -euo pipefail
server=$1 drive=$2
shift 2

work=$(mktemp -d)
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/server" "$work/first" "$work/second"

# The server prints a line once it is ready.
exec {output}< <(exec "$server" --data "$work/server")
server_pid=$!
read -r -t 60 -u "$output" _

for journey in "$@"; do
    player=$(basename "$journey")
    player=${player%%-*}
    "$drive" --no-draw --server "$work/server" --profile "$work/$player" "$journey"
done
