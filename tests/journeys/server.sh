# Sourced by the journeys that several starts of the game play against one server: starts vorpa-server in a folder
# of its own under "$work", which goes with it at the exit, and waits until it is ready.
#   source server.sh SERVER
# SERVER_CLOCK, when set, starts the server's clock at that time (UTC, "yyyy-MM-dd HH:mm:ss").
work=$(mktemp -d)
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/server"

# The server prints a line once it is ready.
exec {output}< <(exec "$1" --data "$work/server" ${SERVER_CLOCK:+--clock "$SERVER_CLOCK"})
server_pid=$!
read -r -t 60 -u "$output" _
