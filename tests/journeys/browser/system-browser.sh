#!/bin/bash
# The move of an account through the system's own browser and link handler, as a player on a desktop that names no
# desktop environment meets it: the game opens the Vorpa ID page, Chromium (headless, through WebDriver) makes a name
# there, and the page's link back goes through the real xdg-open to the handler that ./play registers, which hands it
# to the running game. The page is also asked what a player gets wrong: a name unknown on the take-over page, one
# with a space at its end, and two passwords that differ; and its Back after the done page sends nothing again.
#   system-browser.sh SERVER DRIVE GAME
# With SCREENSHOTS set to a folder, the browser leaves pictures of each page there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/common.sh"
source "$(dirname "$0")/../server.sh" "$1"
drive=$2
game=$(realpath "$3")
here=$(dirname "$0")

fail() {
    echo "system-browser: $*" >&2
    exit 1
}
for tool in chromium chromedriver xdg-open curl openssl; do
    command -v "$tool" >/dev/null || fail "$tool is missing: ./check installs it from packages.txt"
done

# A desktop of its own, with no environment named, and the game in a folder whose path holds a space.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config HOME=$work/home
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
    MATE_DESKTOP_SESSION_ID DISPLAY WAYLAND_DISPLAY BROWSER
mkdir -p "$HOME" "$work/game folder"
ln -s "$game" "$work/game folder/vorpa"
register_link_handler "$work/game folder/vorpa" "$work/server/client-settings.json"
grep -q "^Exec=$XDG_DATA_HOME/vorpa/vorpa-link %u\$" "$XDG_DATA_HOME/applications/vorpa-link.desktop" ||
    fail "the handler's entry is not one that xdg-open's generic mode runs"

# The game waits in the move's window for the browser.
profile=$XDG_DATA_HOME/vorpa/profiles/default
mkdir -p "$profile"
# The files that the background programs write to are made here: their own shells open them only once they run, which
# a busy machine may put off past the first look at them.
: >"$work/drive.out"
: >"$work/chromedriver.log"
"$drive" --no-draw --server "$work/server" --profile "$profile" "$here/registers.txt" >"$work/drive.out" 2>&1 &
drive_pid=$!
chromedriver_pid=
at=
# Everything this journey started goes with it, whichever of them has ended already: a kill that finds its process gone
# must not end the clean-up, which runs under errexit too, or the server would outlive the test and hold its output.
clean_up() {
    set +e
    [[ -z $at ]] || webdriver DELETE "$at" >/dev/null 2>&1
    kill "$drive_pid" $chromedriver_pid "$server_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap clean_up EXIT
page=
for _ in $(seq 600); do
    page=$(sed -n 's/^page //p' "$work/drive.out")
    [[ -n $page ]] && break
    kill -0 "$drive_pid" 2>/dev/null || { cat "$work/drive.out" >&2; fail "the game ended before it opened the page"; }
    sleep 1
done
[[ -n $page ]] || fail "the game opened no page in ten minutes"

# Chromium trusts the local server's own certificate, and that alone, as a player's browser does after its warning.
spki=$(openssl x509 -in "$work/server/certificate.pem" -pubkey -noout | openssl pkey -pubin -outform der |
    openssl dgst -sha256 -binary | base64)
# The driver takes a port that the system gives it, and says which: a port picked here could be one that another
# test's connection holds already.
chromedriver --port=0 >"$work/chromedriver.log" 2>&1 &
chromedriver_pid=$!
port=
for _ in $(seq 240); do
    port=$(sed -n 's/.*started successfully on port \([0-9][0-9]*\).*/\1/p' "$work/chromedriver.log")
    [[ -n $port ]] && break
    kill -0 "$chromedriver_pid" 2>/dev/null || break
    sleep 0.5
done
[[ -n $port ]] || { cat "$work/chromedriver.log" >&2; fail "ChromeDriver did not start"; }
webdriver() { # METHOD PATH [BODY]
    curl -sS --max-time 120 -X "$1" -H 'Content-Type: application/json' ${3:+--data "$3"} "http://127.0.0.1:$port$2"
}
for _ in $(seq 120); do
    webdriver GET /status 2>/dev/null | grep -q '"ready":true' && break
    sleep 0.5
done
sandbox=
((EUID != 0)) || sandbox='"--no-sandbox",'
session=$(webdriver POST /session '{"capabilities":{"alwaysMatch":{"goog:chromeOptions":{"binary":"'"$(command -v chromium)"'",
    "args":["--headless=new",'"$sandbox"'"--user-data-dir='"$work"'/chromium","--window-size=900,1100",
    "--ignore-certificate-errors-spki-list='"$spki"'","--disable-gpu","--no-first-run"]}}}}' |
    grep -o '"sessionId":"[^"]*"' | cut -d'"' -f4)
[[ -n $session ]] || { cat "$work/chromedriver.log" >&2; fail "Chromium did not start"; }
at=/session/$session

go() { webdriver POST "$at/url" "{\"url\":\"$1\"}" >/dev/null; }
element() { webdriver POST "$at/element" "{\"using\":\"css selector\",\"value\":\"$1\"}" | grep -o '"element-[^"]*":"[^"]*"' | cut -d'"' -f4; }
type_in() { # SELECTOR TEXT: the text ends with Enter where it ends in \uE007
    local id
    id=$(element "$1")
    [[ -n $id ]] || fail "the page has no $1"
    webdriver POST "$at/element/$id/value" "{\"text\":\"$2\"}" >/dev/null
}
click() { webdriver POST "$at/element/$(element "$1")/click" '{}' >/dev/null; }
source_has() { webdriver GET "$at/source" | grep -q -- "$1"; }
picture() { # NAME
    [[ -n ${SCREENSHOTS:-} ]] || return 0
    webdriver GET "$at/screenshot" | sed 's/.*"value":"\([^"]*\)".*/\1/' | base64 -d >"$SCREENSHOTS/$1.png"
}
expect() { # TEXT WHAT: a form that was sent may take its time to answer.
    local _
    for _ in $(seq 240); do
        source_has "$1" && return
        sleep 0.25
    done
    webdriver GET "$at/source" >&2
    fail "$2: the page does not say \"$1\""
}

# Taking over signs in to a name that is there only, and says so.
takeover=${page/entry=1/entry=0}
takeover=${takeover/regist/takeover}
go "$takeover"
type_in '#name' 'nobody'
type_in '#password' 'lantern\uE007'
expect 'There is no Vorpa ID named nobody' "an unknown name on the take-over page"
picture unknown
type_in '#password' 'lantern'
source_has 'new-password' && fail "the take-over page offers to make a name"
# A space typed unseen at a name's end is named for what it is.
type_in '#name' ' \uE007'
expect 'ends with a space' "a name with a space at its end"
picture space
# A name that is not there yet is made, its password typed twice: first wrong, which keeps the name.
go "$page"
expect 'Make a Vorpa ID' "the page for keeping an account"
picture page
type_in '#new-name' 'mira'
type_in '#new-password' 'lantern'
type_in '#new-password-again' 'lanterm\uE007'
expect 'not the same' "two passwords that differ"
expect 'value=\\"mira\\"' "the name after an error"
picture error
type_in '#new-password' 'lantern'
type_in '#new-password-again' 'lantern\uE007'
expect 'You are signed in to Vorpa ID as mira' "the done page"
picture done
link=$(webdriver GET "$at/element/$(element '#open-game')/attribute/href" | sed 's/.*"value":"\([^"]*\)".*/\1/')
[[ $link == jp.quenzo.vorpa://regist\?code=* ]] || fail "the done page sends the browser to $link"
expect "http-equiv=\\\\\"refresh\\\\\" content=\\\\\"0; url=jp.quenzo.vorpa://regist" "the done page's refresh"
expect 'it no longer waits for this page' "the done page's word for a game that was told to cancel"
# Every post was answered with a redirect, so the browser's Back shows the page before without sending it again.
webdriver POST "$at/back" '{}' >/dev/null
expect 'not the same' "the page before the done page, after Back"
source_has 'ERR_CACHE_MISS' && fail "Back asked to send the form again"
picture back

# The link goes through the real xdg-open, with no desktop named, to the running game. It asks the desktop files for
# a link's handler only where a display is named, as under any window manager; no window opens for it.
env -i PATH="$PATH" HOME="$HOME" XDG_DATA_HOME="$XDG_DATA_HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" \
    DISPLAY="${LINK_DISPLAY:-:0}" xdg-open "$link" || fail "xdg-open did not run the handler"
wait "$drive_pid" || { cat "$work/drive.out" >&2; fail "the game did not take the link"; }

echo "system-browser: passed"
