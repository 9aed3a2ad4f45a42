# Sourced by the journeys that several starts of the game play against one server: starts vorpa-server in a folder
# of its own under "$work", which goes with it at the exit, and waits until it is ready.
#   source server.sh SERVER
# SERVER_CLOCK, when set, starts the server's clock at that time (UTC, "yyyy-MM-dd HH:mm:ss"). The clock keeps up with
# the games that pass vorpa-drive --driven-clock "$driven_clock", which step faster than the wall clock.
work=$(mktemp -d)
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/server"

# The server prints a line once it is ready.
driven_clock=$work/driven-clock
exec {output}< <(exec "$1" --data "$work/server" --driven-clock "$driven_clock" ${SERVER_CLOCK:+--clock "$SERVER_CLOCK"})
server_pid=$!
read -r -t 60 -u "$output" _
