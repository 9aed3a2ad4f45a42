#!/bin/bash
# Plays a journey, or a sequence of them, again from its start while it ends with a fight of chance lost, up to three
# attempts in all: vorpa-drive ends with 75 where a `wait-win` saw the loss's text, as a fight on Auto against the
# computer may be lost on some seeds. Each attempt is a new run of the command, so a new player on a new server, and a
# new seed, since the clock has moved on. Any other failure fails at once, and so does the third loss.
#   fight-again.sh COMMAND [ARGUMENT...]
set -uo pipefail
readonly ATTEMPTS=3 FIGHT_LOST=75

for ((attempt = 1; ; ++attempt)); do
    "$@"
    status=$?
    if ((status != FIGHT_LOST)); then exit "$status"; fi
    if ((attempt == ATTEMPTS)); then
        echo "fight-again: attempt $attempt of $ATTEMPTS lost its fight as well: the journey fails" >&2
        exit "$status"
    fi
    echo "fight-again: attempt $attempt of $ATTEMPTS lost its fight: the journey starts again" >&2
done
