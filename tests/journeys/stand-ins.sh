# Sourced by the journeys whose player meets the server's stand-ins: a server that starts and stops in a work folder
# of its own, which goes with it at the exit, and a player who plays one start of the game a journey at a time.
#   source stand-ins.sh SERVER DRIVE
# SERVER_OPTIONS, when set, are passed to every start of the server besides its folder.
server=$(realpath "$1") drive=$(realpath "$2")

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

# start_server [OPTION...]: the server prints a line once it is ready. What it logs of this start is kept in the
# work folder, and shown on the error output as well. It and its stand-ins' games play beside the game that the
# journey proves, with the sanitizers' options of the tests' helper programs where CTest gives them
# (HELPER_ASAN_OPTIONS, tests/CMakeLists.txt).
start_server() {
    local helper_options=${HELPER_ASAN_OPTIONS:+$HELPER_ASAN_OPTIONS${ASAN_OPTIONS:+:}}${ASAN_OPTIONS:-}
    exec {output}< <(ASAN_OPTIONS=$helper_options exec "$server" --data "$work/server" --verbose ${SERVER_OPTIONS[@]+"${SERVER_OPTIONS[@]}"} "$@" \
        2> >(tee "$work/server.log" >&2))
    server_pid=$!
    read -r -t 60 -u "$output" _
}

# await_stand_in: waits until a stand-in of the server started last is ready for the lonely rooms. A player's room calls
# the stand-ins once, and a call is taken only while it is fresh; a stand-in that signs in afresh downloads the whole
# game first, which under the sanitizers on a busy machine takes longer than that. So a journey whose player is to
# meet one starts once it is there. A server that has ended brings none: that is said at once.
await_stand_in() {
    local waited=0 status=0
    until grep -q "stand-in [0-9]* waits in the rank stadium" "$work/server.log" 2>/dev/null; do
        if ! kill -0 "$server_pid" 2>/dev/null; then
            wait "$server_pid" 2>/dev/null || status=$?
            server_pid=
            echo "the server ended, with status $status, before a stand-in was ready" >&2
            return 1
        fi
        if ((waited++ >= 600)); then
            echo "no stand-in was ready 10 minutes after the server started" >&2
            return 1
        fi
        sleep 1
    done
}

# play JOURNEY: the journeys' dumps land in the work folder.
play() {
    (cd "$work" && "$drive" --no-draw --server "$work/server" --profile "$work/profile" "$1")
}
