# The rounds of tests that ./check runs, in its own shell or beside it in another: sourced from the project's root.
# shellcheck shell=bash

processors=$(nproc)
# What the failed tests of a round said, one line for each failure, kept for the very end of the check's output,
# where a reader of only its last lines finds it.
failures=build/check-failures.txt

# run_tests PRESET COMPUTING [CTEST OPTION...]: a round of the preset's tests, or of those that the options pick. Those
# whose games play in real time mostly wait, each in one of the "realtime" slots that the build's test-resources.json
# counts; beside as many as fill the slots, the round runs COMPUTING tests more, for the others, which yield to them
# (tests/Main.cpp).
run_tests() {
    local preset=$1 computing=$2 slots
    shift 2
    slots=$(realtime_slots "$preset")
    run_round "$preset" "build/$preset" ctest --preset "$preset" --parallel $((${slots:-0} + computing)) "$@"
}
# run_round PRESET FOLDER CTEST...: runs the round of the preset's tests that the command gives, whose ctest keeps its
# log and times in FOLDER/Testing, and sets aside what the tests that failed said. A folder without times of its own
# starts from those kept in tests/costs, so that the longest tests start first in a fresh clone too; ctest keeps each
# round's times there for the next.
run_round() {
    local preset=$1 folder=$2 costs=$2/Testing/Temporary/CTestCostData.txt
    shift 2
    if [[ ! -f $costs && -f tests/costs/$preset.txt ]]; then
        mkdir -p "$(dirname "$costs")"
        cp "tests/costs/$preset.txt" "$costs"
    fi
    "$@" || {
        local status=$? log=$folder/Testing/Temporary
        if [[ -s $log/LastTestsFailed.log ]]; then
            echo "check: what the $preset round's failed tests said ($log/LastTest.log has the whole)" >>"$failures"
            awk -v failed="$(cut -d: -f2 "$log/LastTestsFailed.log" | head -n 4 | tr '\n' ' ')" -v most=3 -v width=400 \
                -f scripts/failures.awk "$log/LastTest.log" >>"$failures"
        fi
        return "$status"
    }
}
# realtime_slots PRESET: the "realtime" slots of the build's test-resources.json.
realtime_slots() {
    sed -n 's/.*"slots": *\([0-9]*\).*/\1/p' "build/$1/test-resources.json"
}

# sanitized_computing: the tests that the sanitized round computes beside its slots, as many as the machine's memory
# holds. The programs that its tests start beside what they prove keep less of the sanitizers' bookkeeping
# (tests/CMakeLists.txt), and a round holds much less than it did: on 8 processors and 24 GB, 8 slots and 4 computing
# tests held 13.6 GB at most, summed over ctest's processes (its side-by-side ranked rooms 1.7 to 2.5 GB each, its
# real-time tests 1.2 to 2.8), where 6 slots and 4 had held 17.7; 6 slots and 8 computing tests held 13.8. So a slot
# counts 1.3 GB and a computing test 0.75, of the memory left after 4 GB that stay free and 1 for the system and the
# fuzzers' build beside: on 24 GB as many as there are processors, 8. At least one, and no more than there are processors. As for
# the slots, the memory that other work on the machine holds is not counted.
sanitized_computing() {
    local memory_mb slots computing
    memory_mb=$(($(sed -n 's/^MemTotal: *\([0-9]*\) kB$/\1/p' /proc/meminfo) / 1024))
    slots=$(realtime_slots asan)
    computing=$(((memory_mb - 5120 - ${slots:-0} * 1331) / 768))
    ((computing >= 1)) || computing=1
    ((computing <= processors)) || computing=$processors
    echo "$computing"
}

# run_sanitized_round: the sanitized build's round, with as many computing tests as its memory holds.
run_sanitized_round() {
    run_tests asan "$(sanitized_computing)"
}

# await_last_starts PRESET: waits until the preset's round, which ./check runs, has begun its last tests: fewer of
# them run than it has realtime slots, so that none waits for a slot, nor for a place beside them. Without that
# round's ctest to be seen, until the round has ended (build/PRESET-round.end).
await_last_starts() {
    local slots round
    slots=$(realtime_slots "$1")
    until [[ -f build/$1-round.end ]]; do
        round=$(pgrep -n -f "^ctest --preset $1 ") && (($(pgrep -c -P "$round") < ${slots:-1})) && return 0
        sleep 2
    done
}

# await_end LOG: waits until the job whose output LOG holds, begun beside by ./check, has ended; fails where it failed.
await_end() {
    until [[ -f $1.end ]]; do sleep 1; done
    (($(cut -d' ' -f2 "$1.end") == 0))
}
