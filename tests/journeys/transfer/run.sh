#!/bin/bash
# Two devices on one server, each with a profile of its own, taking turns: each journey is a start of the game on the
# device its name begins with, "a-" or "b-". A moves its account to B through a Vorpa ID.
#   run.sh SERVER DRIVE JOURNEY...
set -euo pipefail
server=$1 drive=$2
shift 2

work=$(mktemp -d)
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/server" "$work/a" "$work/b"

# The server prints a line once it is ready.
exec {output}< <(exec "$server" --data "$work/server")
server_pid=$!
read -r -t 60 -u "$output" _

for journey in "$@"; do
    device=$(basename "$journey")
    device=${device%%-*}
    "$drive" --no-draw --server "$work/server" --profile "$work/$device" "$journey"
done
