#!/bin/bash
# The files that hold a device's id, an account's session, a key or a lock, made by ./play, the server and the game's
# first start as a user with the usual umask, are each their owner's alone; those that an earlier ./play left open to
# others are narrowed, and a list or lock that another user made or may change stops ./play with a word.
#   private-files.sh SERVER DRIVE JOURNEY
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/common.sh"
source "$root/tests/journeys/test-clock.sh"
server=$1 drive=$2 journey=$3
fail() {
    echo "private-files: $*" >&2
    exit 1
}
work=$(mktemp -d)
server_pid=
trap '[[ -z $server_pid ]] || { kill "$server_pid"; wait "$server_pid"; }; rm -rf "$work"' EXIT
umask 022
export XDG_DATA_HOME=$work/data HOME=$work/home
server_data=$XDG_DATA_HOME/vorpa/server
profile=$XDG_DATA_HOME/vorpa/profiles/first

expect_mode() {
    local mode=$1 path
    shift
    for path in "$@"; do
        [[ -e $path ]] || fail "$path is not there"
        [[ $(stat -c %a "$path") == "$mode" ]] || fail "$path has the mode $(stat -c %a "$path"), not $mode"
    done
}

# As ./play does it, then the server and the game's first start.
make_private_folder "$server_data"
mark_convention_admin "$server_data" --profile first
open_play_lock "$server_data"
flock --nonblock "$lock" || fail "the lock was held"
exec {output}< <(exec "$server" --data "$server_data" --stand-ins --clock "$TEST_CLOCK_START")
server_pid=$!
read -r -t 60 -u "$output" _ || fail "the server did not start"
"$drive" --no-draw --server "$server_data" --profile "$profile" "$journey"
kill "$server_pid"
wait "$server_pid" || true
server_pid=
exec {lock}>&-

expect_mode 700 "$XDG_DATA_HOME/vorpa" "$server_data" "$server_data/private" "$profile"
expect_mode 600 "$server_data/play.lock" "$server_data/convention-admin-devices" "$server_data/client-settings.json" \
    "$server_data/private/"{server.lock,key.pem,server.db,server.db.backup} "$profile/"{preferences.json,local_data.db}
[[ -d $server_data/stand-ins ]] && expect_mode 700 "$server_data/stand-ins"
open=$(find "$XDG_DATA_HOME" -type f -perm /077)
[[ -z $open ]] || fail "open to other users: $open"

# What an earlier ./play left, open to others' eyes, is narrowed on the next, and so is a lock of the user's that others
# may change, which holds nothing.
chmod 755 "$server_data"
chmod 664 "$server_data/play.lock"
chmod 644 "$server_data/convention-admin-devices"
make_private_folder "$server_data"
mark_convention_admin "$server_data" --profile first
open_play_lock "$server_data"
exec {lock}>&-
expect_mode 700 "$server_data"
expect_mode 600 "$server_data/play.lock" "$server_data/convention-admin-devices"
[[ $(wc -l <"$server_data/convention-admin-devices") == 1 ]] || fail "the device was listed twice"

# One that others may change, or that another user made, is refused and left as it is.
refused() {
    local said=$work/said message=$1
    shift
    if ("$@") 2>"$said"; then fail "$* went on beside $(stat -c '%u %a' "$file")"; fi
    grep -qF "play: $file$message" "$said" || fail "$* said: $(cat "$said")"
}
for mode in 664 606; do
    file=$server_data/convention-admin-devices
    chmod "$mode" "$file"
    refused ": other users of the machine may change it (mode $mode), who could make any device's account" \
        mark_convention_admin "$server_data" --profile first
    expect_mode "$mode" "$file"
    chmod 600 "$file"
done
if ((EUID == 0)); then
    for file in "$server_data/convention-admin-devices" "$server_data/play.lock"; do
        chown 65534:65534 "$file"
        if [[ $file == *play.lock ]]; then
            refused " belongs to another user of the machine (user id 65534), who could hold it" open_play_lock "$server_data"
        else
            refused " belongs to another user of the machine (user id 65534), who could make" \
                mark_convention_admin "$server_data" --profile first
        fi
        chown 0:0 "$file"
    done
else
    echo "private-files: another user's files can only be made by the administrator; those cases were not run"
fi
echo "private-files: passed"
