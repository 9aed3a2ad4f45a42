#!/bin/bash
# Plays a journey with vorpa-drive against a server of its own whose clock starts where the tests' clocks do.
#   on-test-clock.sh DRIVE [OPTION...] JOURNEY
set -euo pipefail
source "$(dirname "$0")/test-clock.sh"
drive=$1
shift
exec "$drive" --server-clock "$TEST_CLOCK_START" "$@"
