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

# start_server [OPTION...]: the server prints a line once it is ready.
start_server() {
    exec {output}< <(exec "$server" --data "$work/server" ${SERVER_OPTIONS[@]+"${SERVER_OPTIONS[@]}"} "$@")
    server_pid=$!
    read -r -t 60 -u "$output" _
}

# play JOURNEY: the journeys' dumps land in the work folder.
play() {
    (cd "$work" && "$drive" --no-draw --server "$work/server" --profile "$work/profile" "$1")
}
