# Sourced by the journeys' scripts: where the clocks of their servers start, unless a journey sets one of its own.
# That is today, half a day from the change of the game day (4:00 in the server's zone, 19:00 UTC), at which the game
# sends its player to the title, as the C++ tests' servers start (tests/support/TestClock.h).
TEST_CLOCK_START="$(date -u +%F) 07:00:00"
