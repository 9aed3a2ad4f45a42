#!/bin/bash
# The desktop entry that ./play writes for the game's links, in a data folder whose path holds a space and a percent
# sign: the entry is one that the desktop's rules accept, and its command, read by those rules, hands a link to the
# game.
#   link-handler.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/common.sh"
fail() {
    echo "link-handler: $*" >&2
    exit 1
}
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing: ./check installs it from packages.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export XDG_DATA_HOME="$work/100% sure/data" XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$XDG_DATA_HOME" "$HOME"
# A game that writes down what it was given.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s"\n' "$work/given" >"$work/game"
chmod +x "$work/game"
register_link_handler "$work/game" "$work/settings.json" 2>"$work/said"
grep -q "holds a space or a sign" "$work/said" || fail "the folder that xdg-open's generic mode cannot run was not said"

entry=$XDG_DATA_HOME/applications/vorpa-link.desktop
desktop-file-validate "$entry" || fail "the entry breaks the desktop's rules: $(grep '^Exec=' "$entry")"
# The command as the rules read it: the quoted program, with its escapes and doubled percent signs undone.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[[ $exec_line =~ ^\"(.*)\"\ %u$ ]] || fail "the entry's command is not a quoted program and the link: $exec_line"
program=${BASH_REMATCH[1]}
program=$(printf '%s' "$program" | sed -e 's/\\\(.\)/\1/g' -e 's/%%/%/g')
"$program" "jp.quenzo.vorpa://regist?code=1"
[[ $(cat "$work/given") == $'--settings\n'"$work/settings.json"$'\njp.quenzo.vorpa://regist?code=1' ]] ||
    fail "the game was given: $(cat "$work/given")"
echo "link-handler: passed"
