# Shared by ./play and ./check. Source it from the project's root.

# Installs those packages of packages.txt that this machine lacks.
install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: install the equivalents of packages.txt yourself." >&2
        return
    fi

    local package missing=()
    for package in $(sed 's/#.*//' packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    # The downloaded packages are installed now: the builds want the room.
    "${as_root[@]}" apt-get clean
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build "build/$preset" ${1:+--target} "$@"
}

# The seed inputs of a fuzz target, as folders.
fuzz_seeds() {
    case $1 in
    web-page-fuzzer) echo content/web ;;
    client-settings-fuzzer)
        mkdir -p build/fuzz/seeds/client-settings
        cp client-settings.json build/fuzz/seeds/client-settings/
        echo build/fuzz/seeds/client-settings
        ;;
    sound-table-fuzzer) echo build/fuzz/content/resources/SoundData ;;
    bundle-fuzzer) echo build/fuzz/content/bundles ;;
    *) [[ -d fuzz/seeds/${1%-fuzzer} ]] && echo "fuzz/seeds/${1%-fuzzer}" ;;
    esac
}

# run_fuzzers SECONDS: every fuzz target of build/fuzz, side by side, each for that long on a corpus of its own. A
# target that finds a fault leaves its input in build/fuzz/faults, prints the end of its log, and fails the run.
run_fuzzers() {
    local seconds=$1 fuzzer name pids=() failed=0
    mkdir -p build/fuzz/faults
    for fuzzer in build/fuzz/bin/*-fuzzer; do
        name=$(basename "$fuzzer")
        mkdir -p "build/fuzz/corpus/$name"
        # shellcheck disable=SC2046 # the seed folders are words
        "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=30 -print_final_stats=1 \
            -artifact_prefix="build/fuzz/faults/$name-" "build/fuzz/corpus/$name" $(fuzz_seeds "$name") \
            >"build/fuzz/$name.log" 2>&1 &
        pids+=("$!:$name")
    done
    local entry
    for entry in "${pids[@]}"; do
        if ! wait "${entry%%:*}"; then
            echo "${entry#*:} found a fault; see build/fuzz/${entry#*:}.log, which ends:" >&2
            # The game's own warnings about dropped input are many and say nothing of the fault.
            grep -v '^warning: ' "build/fuzz/${entry#*:}.log" | tail -n 60 >&2
            failed=1
        fi
    done
    return "$failed"
}

# make_private_folder FOLDER: makes the folder, and those above it that are missing, for the user alone, and narrows
# it to that where it is the user's already: the server's data and the profiles hold what signs in as a player.
make_private_folder() {
    (umask 077 && mkdir -p "$1")
    if [[ -O $1 ]]; then chmod go= "$1"; fi
}

# keep_to_owner FILE NAME COULD [read]: stops ./play at a file (FILE, which may be the descriptor of NAME) that another
# user of the machine owns, as the server refuses its own, and narrows one of the user's that others may open. COULD
# says what those others could do with it. With "read", for a file whose lines are read, one that others may change is
# refused too: what they wrote there may be in it.
keep_to_owner() {
    local file=$1 name=$2 could=$3 owner mode
    read -r owner mode < <(stat -L -c '%u %a' "$file")
    if ((owner != EUID)); then
        echo "play: $name belongs to another user of the machine (user id $owner), who $could;" \
            "./play starts once it is moved away" >&2
        exit 1
    fi
    if [[ ${4-} == read ]] && ((8#$mode & 8#022)); then
        echo "play: $name: other users of the machine may change it (mode $mode), who $could;" \
            "./play starts once it is its owner's alone (chmod 600) or moved away" >&2
        exit 1
    fi
    if ((8#$mode & 8#077)); then chmod go= "$file"; fi
}

# mark_convention_admin DATA GAME_ARGUMENT...: lists the device of the profile that the game's arguments name in the
# server's data folder DATA, whose server makes that profile's account an administrator of the conventions' finals.
# The server knows a profile by the device id that the game keeps in it; a new profile is given one here. A device's
# id signs in as its account, so both files are the user's alone.
mark_convention_admin() {
    local server_data=$1 profile=default arg previous=
    shift
    for arg in "$@"; do
        [[ $previous == --profile ]] && profile=$arg
        [[ $arg == --profile=* ]] && profile=${arg#--profile=}
        previous=$arg
    done
    local folder=${XDG_DATA_HOME:-$HOME/.local/share}/vorpa/profiles/$profile
    local preferences=$folder/preferences.json uuid=
    [[ -f $preferences ]] && uuid=$(sed -n 's/.*"android_uuid": *"\([^"]*\)".*/\1/p' "$preferences" | head -n 1)
    if [[ -z $uuid ]]; then
        if [[ -f $preferences ]]; then
            echo "play: $preferences holds no device id yet: start the profile once without --convention-admin" >&2
            exit 1
        fi
        uuid=$(cat /proc/sys/kernel/random/uuid)
        make_private_folder "$folder"
        (umask 077 && printf '{\n  "android_uuid": "%s"\n}\n' "$uuid" >"$preferences")
    fi

    local list=$server_data/convention-admin-devices devices mask
    local could="could make any device's account an administrator of the conventions' finals"
    # Once before it is opened, which another user's would not be, and once as it is open.
    if [[ -e $list ]]; then keep_to_owner "$list" "$list" "$could" read; fi
    mask=$(umask)
    umask 077
    exec {devices}>>"$list"
    umask "$mask"
    keep_to_owner "/dev/fd/$devices" "$list" "$could" read
    grep -qxF "$uuid" "$list" || echo "$uuid" >&"$devices"
    exec {devices}>&-
}

# open_play_lock DATA: opens, as the descriptor $lock, the lock in the server's data folder DATA whose holder runs the
# server, for the user alone, so that nobody else can take it first.
open_play_lock() {
    local file=$1/play.lock could="could hold it and keep ./play from starting the server" mask
    if [[ -e $file ]]; then keep_to_owner "$file" "$file" "$could"; fi
    mask=$(umask)
    umask 077
    exec {lock}<>"$file"
    umask "$mask"
    keep_to_owner "/dev/fd/$lock" "$file" "$could"
}

# register_link_handler BIN SETTINGS: makes the game the desktop's handler of its link scheme, by which the browser
# brings the account-id service's answer back: the system runs "vorpa URL", which hands the link to the game that is
# running. The desktop entry runs a small launcher beside the profiles, which holds the game's paths quoted, so that
# every opener runs it: xdg-open's generic mode (a window manager that names no desktop) takes the entry's command
# word for word, without the quoting and the doubled percent signs that gio and the desktops' own openers understand.
# Only a space or a percent sign in the data folder itself leaves it no way there; it is then written for the others,
# and said.
register_link_handler() {
    local bin=$1 settings=$2
    local data=${XDG_DATA_HOME:-$HOME/.local/share}
    local applications=$data/applications launcher=$data/vorpa/vorpa-link
    mkdir -p "$applications" "$data/vorpa"
    quote() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
    printf '#!/bin/sh\n# Written by ./play: hands a link to the game that is running.\nexec %s --settings %s "$@"\n' \
        "$(quote "$(realpath -s "$bin")")" "$(quote "$(realpath -s "$settings")")" >"$launcher"
    chmod +x "$launcher"

    local exec=$launcher
    if [[ $launcher =~ [[:space:]\"\'\\\`\$\<\>\~\|\&\;\*\?\#\(\)%] ]]; then
        local quoted=${launcher//\\/\\\\}
        quoted=${quoted//\"/\\\"}
        quoted=${quoted//\`/\\\`}
        quoted=${quoted//\$/\\\$}
        exec=\"${quoted//\\/\\\\}\"
        # gio reads a doubled percent sign as two when it looks for the program, so it runs none whose path has one.
        local openers="gio's or a desktop's opener"
        [[ $launcher != *%* ]] || openers="a desktop's own opener"
        echo "play: $launcher holds a space or a sign, which xdg-open cannot run on a desktop that names no" \
            "desktop environment; set XDG_DATA_HOME to a folder without, or sign in with $openers" >&2
    fi
    # A percent sign begins a field code, such as the %u of the link: one of the path's own is written twice.
    exec=${exec//%/%%}
    cat >"$applications/vorpa-link.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Vorpa
Exec=$exec %u
NoDisplay=true
MimeType=x-scheme-handler/jp.quenzo.vorpa;
ENTRY
    if command -v xdg-mime >/dev/null; then
        xdg-mime default vorpa-link.desktop x-scheme-handler/jp.quenzo.vorpa || true
    fi
}
