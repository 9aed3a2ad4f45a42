# Sourced by the journeys that several starts of the game play against one server: starts vorpa-server in a folder
# of its own under "$work", which goes with it at the exit, and waits until it is ready.
#   source server.sh SERVER
# SERVER_CLOCK, when set, starts the server's clock at that time (UTC, "yyyy-MM-dd HH:mm:ss"), and otherwise it starts
# where the tests' clocks do. The clock keeps up with the games that pass vorpa-drive --driven-clock "$driven_clock",
# which step faster than the wall clock.
source "$(dirname "${BASH_SOURCE[0]}")/test-clock.sh"
work=$(mktemp -d)
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/server"

# The server prints a line once it is ready. It plays beside the game that the journey proves, with the sanitizers'
# options of the tests' helper programs where CTest gives them (HELPER_ASAN_OPTIONS, tests/CMakeLists.txt).
driven_clock=$work/driven-clock
helper_options=${HELPER_ASAN_OPTIONS:+$HELPER_ASAN_OPTIONS${ASAN_OPTIONS:+:}}${ASAN_OPTIONS:-}
exec {output}< <(ASAN_OPTIONS=$helper_options exec "$1" --data "$work/server" --driven-clock "$driven_clock" --clock "${SERVER_CLOCK:-$TEST_CLOCK_START}")
server_pid=$!
read -r -t 60 -u "$output" _
