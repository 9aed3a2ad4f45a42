# Reads a round's LastTest.log and prints, for each failed test, what its failures said, each on one line: an
# assertion's message, a sanitizer's report, or else the last lines that the test printed, as of a crash or a timeout.
#   awk -v failed="NAME..." -v most=FAILURES_PER_TEST -v width=CHARACTERS -f scripts/failures.awk LastTest.log
BEGIN {
    n = split(failed, names, " ")
    for (i = 1; i <= n; ++i) wanted[names[i]] = 1
    tests = 0
}
/^[0-9]+\/[0-9]+ Testing: / {
    name = $3
    inside = (name in wanted)
    block = ""
    shown = 0
    delete tail
    lines = 0
    next
}
!inside { next }
/^<end of output>$/ {
    flush()
    if (shown == 0) {
        # No assertion said why: a crash, a timeout or a sanitizer's report. Its last lines say more.
        text = ""
        for (j = (lines > 4 ? lines - 3 : 1); j <= lines; ++j) text = text (text == "" ? "" : " | ") tail[j]
        say(text)
    }
    inside = 0
    next
}
/^Output:$|^-+$/ { next }
{
    tail[++lines] = $0
    if ($0 ~ /: Failure$/ || $0 ~ /ERROR: AddressSanitizer|runtime error:/) {
        flush()
        block = $0
    } else if (block != "") {
        if ($0 ~ /^\[  FAILED  \]|^\[       OK \]|^$/) flush()
        else {
            line = $0
            gsub(/^ +/, "", line)
            block = block " | " line
        }
    }
}
function flush() {
    if (block != "") say(block)
    block = ""
}
function say(text) {
    if (shown++ >= most) return
    if (shown == 1) print "  " name ":"
    if (length(text) > width) text = substr(text, 1, width - 3) "..."
    print "    " text
}
