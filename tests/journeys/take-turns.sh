#!/bin/bash
# Several profiles on one server, taking turns: each journey is a start of the game with the profile that its name
# begins with, up to its first "-" ("first-", "second-"; "a-", "b-"), so that each sees what the others did meanwhile.
#   take-turns.sh SERVER DRIVE JOURNEY...
set -euo pipefail
source "$(dirname "$0")/server.sh" "$1"
drive=$2
shift 2

for journey in "$@"; do
    profile=$(basename "$journey")
    profile=${profile%%-*}
    mkdir -p "$work/$profile"
    "$drive" --no-draw --server "$work/server" --profile "$work/$profile" "$journey"
done
