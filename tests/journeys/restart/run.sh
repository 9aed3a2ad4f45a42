#!/bin/bash
# Plays journeys as one player who quits and starts the game again between them: the same profile against one
# server that runs throughout.
#   run.sh SERVER DRIVE JOURNEY...
# SERVER_CLOCK, when set, starts the server's clock at that time (UTC, "yyyy-MM-dd HH:mm:ss").
set -euo pipefail
server=$1 drive=$2
shift 2

work=$(mktemp -d)
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/server" "$work/profile"

# The server prints a line once it is ready.
exec {output}< <(exec "$server" --data "$work/server" ${SERVER_CLOCK:+--clock "$SERVER_CLOCK"})
server_pid=$!
read -r -t 60 -u "$output" _

for journey in "$@"; do
    "$drive" --no-draw --server "$work/server" --profile "$work/profile" "$journey"
done
