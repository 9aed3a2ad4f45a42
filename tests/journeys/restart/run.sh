#!/bin/bash
# Plays journeys as one player who quits and starts the game again between them: the same profile against one
# server that runs throughout.
#   run.sh SERVER DRIVE JOURNEY...
# SERVER_CLOCK, when set, starts the server's clock at that time (UTC, "yyyy-MM-dd HH:mm:ss"), in place of where the
# tests' clocks start.
set -euo pipefail
source "$(dirname "$0")/../server.sh" "$1"
drive=$2
shift 2

mkdir "$work/profile"
for journey in "$@"; do
    "$drive" --no-draw --server "$work/server" --driven-clock "$driven_clock" --profile "$work/profile" "$journey"
done
