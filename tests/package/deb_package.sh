#!/usr/bin/env bash
# The Debian package: made by CPack from this build's programs, unpacked with dpkg-deb into a
# temporary root and checked there with the desktop's own tools: the menu entry, the file type,
# the thumbnailer's command, both manual pages, leveltool's bash completion, and the editor and
# leveltool run from the unpacked tree, the build and source folders hidden (as root), the
# editor finding its pictures and sounds in its own tree. With CI=true (a throwaway machine, as
# root) the package is also installed with apt-get, the editor run from its menu entry's command
# on a folder with the example file, and the package removed.
#
# Usage: deb_package.sh BUILD_DIR SOURCE_DIR CPACK
set -euo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$script_dir/../e2e/support/editor-session.bash"

# The command of a desktop file's line KEY= (Exec of a menu entry or a thumbnailer), its field
# codes replaced by the values given as CODE=VALUE ("%f=/x/Levels.dat"), one word a line.
desktop_command() {
    local file=$1 key=$2 word code
    shift 2
    for word in $(sed -n "s/^$key=//p" "$file"); do
        for code in "$@"; do
            [ "$word" = "${code%%=*}" ] && word=${code#*=}
        done
        echo "$word"
    done
}

# Runs a command with the build and source folders hidden (as root: in a mount namespace of its
# own, each under an empty tmpfs), so that it cannot find anything of theirs.
without_build_folders() {
    if [ "$(id -u)" -eq 0 ]; then
        unshare --mount --propagation private bash -c \
            'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 && exec "$@"' \
            _ "$BUILD_DIR" "$SOURCE_DIR" "$@"
    else
        "$@"
    fi
}

# The processes below a process, its children first.
descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        echo "$child"
        descendants "$child"
    done
}

# Inside an X session: starts the editor by COMMAND..., with BIN first on the PATH and the build
# folders hidden, from an empty folder; waits for its window and first frame (drawn from its
# atlas), checks that it works in FOLDER and that the step sound of an arrow key comes from
# SOUNDS/Sound; then closes it with Escape.
editor_session() {
    local folder=$1 sounds=$2 bin=$3 pid=""
    shift 3
    session=$(mktemp -d)
    trap 'rm -rf "$session"' EXIT
    cd "$session"
    PATH="$bin:$PATH" SDL_AUDIODRIVER=dummy without_build_folders \
        strace -f --seccomp-bpf -e trace=openat -o "$PWD/strace.log" "$@" >editor.log 2>&1 &
    EDITOR_PID=$!
    wait_for_window
    # The editor runs under strace (and the mount namespace): the process of that name below.
    local below
    for below in $(descendants "$EDITOR_PID"); do
        [ "$(cat "/proc/$below/comm" 2>/dev/null)" = level-editor ] && pid=$below
    done
    [ -n "$pid" ] || fail "no process level-editor runs"
    [ "$(readlink "/proc/$pid/cwd")" = "$folder" ] ||
        fail "the editor works in $(readlink "/proc/$pid/cwd"), not in $folder"
    # Without a window manager the keyboard goes to the window under the pointer.
    xdotool mousemove $((SCREEN_WIDTH / 2)) $((SCREEN_HEIGHT - 10))
    hold_key Right
    wait_until "the step sound opened from $sounds/Sound" 10 \
        grep -q "\"$sounds/Sound/TavStep.wav\"" strace.log
    hold_key Escape
    wait_for_exit 15
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the editor ended with $EDITOR_STATUS: $(cat editor.log)"
}

if [ "${1:-}" = "--inside-x-session" ]; then
    shift
    BUILD_DIR=$1 SOURCE_DIR=$2
    shift 2
    editor_session "$@"
    exit 0
fi

[ $# -eq 3 ] || fail "usage: $0 BUILD_DIR SOURCE_DIR CPACK"
BUILD_DIR=$(realpath "$1")
SOURCE_DIR=$(realpath "$2")
CPACK=$3
require_tools dpkg-deb identify desktop-file-validate update-desktop-database update-mime-database \
    xdg-mime mimetype xmllint man xvfb-run xdotool strace unshare
work=$(mktemp -d)
installed=""
cleanup() {
    if [ -n "$installed" ]; then
        apt-get remove -y -qq level-editor >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# Starts the editor by COMMAND... in its own X server (see editor_session).
run_editor() {
    timeout 120 xvfb-run -a -s "$SCREEN_SPEC" bash "$script_dir/deb_package.sh" \
        --inside-x-session "$BUILD_DIR" "$SOURCE_DIR" "$@" || fail "the editor failed (see above)"
}

echo "== the package, from this build"
"$CPACK" -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$work/package" >cpack.log 2>&1 ||
    fail "cpack failed: $(cat cpack.log)"
deb=$(ls "$work"/package/level-editor_*.deb)
version=$(dpkg-deb -f "$deb" Version)
architecture=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "level-editor_${version}_${architecture}.deb" ] ||
    fail "the package is named $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libsdl2 libc6; do
    grep -q "$library" <<<"$depends" || fail "the dependencies name no $library: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
for file in usr/bin/level-editor usr/bin/leveltool \
    usr/share/level-editor/Sound/TavStep.wav usr/share/level-editor/Sound/TavClick.wav \
    usr/share/applications/level-editor.desktop usr/share/mime/packages/level-editor.xml \
    usr/share/thumbnailers/level-editor.thumbnailer \
    usr/share/bash-completion/completions/leveltool \
    usr/share/man/man1/level-editor.1.gz usr/share/man/man1/leveltool.1.gz; do
    [ -f "$root/$file" ] || fail "the package has no /$file"
done
for side in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${side}x${side}/apps/level-editor.png
    [ -f "$icon" ] || fail "the package has no icon of $side pixels"
    [ "$(identify -format %wx%h "$icon")" = "${side}x${side}" ] || fail "$icon: not ${side}x${side}"
done
named=$(grep -rlF -e "$BUILD_DIR" -e "$SOURCE_DIR" "$root" || true)
[ -z "$named" ] || fail "these files name the build or the source folder: $named"

echo "== the menu entry"
desktop=$share/applications/level-editor.desktop
desktop-file-validate "$desktop" >validate.log 2>&1 || fail "$(cat validate.log)"
! grep -E "error|warning" validate.log || fail "desktop-file-validate warns"
grep -qx "MimeType=application/x-level-pack;" "$desktop" || fail "the menu entry takes no level file"
update-desktop-database "$share/applications"

echo "== the file type"
xmllint --noout "$share/mime/packages/level-editor.xml"
export XDG_DATA_DIRS="$share:/usr/share"
update-mime-database "$share/mime" >mime.log 2>&1 || fail "update-mime-database: $(cat mime.log)"
[ ! -s mime.log ] || fail "update-mime-database says: $(cat mime.log)"
cp "$SOURCE_DIR/examples/Example-Levels.dat" twelve-levels.bin
printf '\336\0\0\0\1\0\0\0' >header-of-one-level.bin
head -c 100 /dev/zero >>header-of-one-level.bin
for case in "$SOURCE_DIR/examples/Levels.dat:application/x-level-pack" \
    "twelve-levels.bin:application/x-level-pack" \
    "header-of-one-level.bin:application/octet-stream"; do
    type=$(xdg-mime query filetype "${case%%:*}")
    [ "$type" = "${case#*:}" ] || fail "$(basename "${case%%:*}") is $type, not ${case#*:}"
done
[ "$(xdg-mime query default application/x-level-pack)" = "level-editor.desktop" ] ||
    fail "level files do not open in the editor"

echo "== the thumbnailer, leveltool and its manual, from the package"
cp "$SOURCE_DIR/examples/Levels.dat" example.dat
mapfile -t thumbnail < <(desktop_command "$share/thumbnailers/level-editor.thumbnailer" Exec \
    "%s=256" "%i=$work/example.dat" "%o=$work/thumbnail.png")
PATH="$root/usr/bin:$PATH" without_build_folders "${thumbnail[@]}" ||
    fail "the thumbnailer's command failed: ${thumbnail[*]}"
[ "$(identify -format %m:%wx%h thumbnail.png)" = "PNG:256x256" ] ||
    fail "the thumbnail is $(identify -format %m:%wx%h thumbnail.png), not a PNG of 256 x 256"
without_build_folders "$root/usr/bin/leveltool" --help >leveltool-help.txt ||
    fail "leveltool --help failed"
for page in leveltool level-editor; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -P cat -l "$share/man/man1/$page.1.gz" \
        >"$page.man" 2>man.log ||
        fail "man -l $page.1.gz: $(cat man.log)"
    [ ! -s man.log ] || fail "man -l $page.1.gz says: $(cat man.log)"
done
# Every command that leveltool --help names is in its manual and its bash completion.
commands=$(awk '/^Options:/ { exit } /^  [a-z][a-z-]+( |$)/ { print $1 }' leveltool-help.txt)
[ "$(wc -l <<<"$commands")" -ge 19 ] || fail "leveltool --help names too few commands: $commands"
completion() {
    bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" && shift &&
        COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMP_LINE="$*" COMP_POINT=${#COMP_LINE} &&
        _leveltool leveltool "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}" &&
        printf "%s\n" "${COMPREPLY[@]}"' _ "$share/bash-completion/completions/leveltool" "$@"
}
offered=$(completion leveltool "")
for command in $commands; do
    grep -q "^ *$command " leveltool.man || fail "the manual of leveltool has no $command"
    grep -qx "$command" <<<"$offered" || fail "bash completion offers no $command"
done
[ "$(completion leveltool th)" = "thumbnail" ] || fail "leveltool th<Tab>: $(completion leveltool th)"
[ "$(completion leveltool render Levels.dat --mi)" = "--minimap" ] ||
    fail "leveltool render Levels.dat --mi<Tab>: $(completion leveltool render Levels.dat --mi)"
grep -qx -- "-s" <<<"$(completion leveltool thumbnail -)" || fail "thumbnail offers no -s"
for text in "level-editor - edit the levels" "--folder" "Ctrl+Shift+O" "Levels.recovery.dat" \
    '"Загрузить" reads it'; do
    grep -qF -- "$text" level-editor.man || fail "the manual of the editor has no '$text'"
done

echo "== the editor, from the package, by its menu entry's command"
[ "$(id -u)" -eq 0 ] || echo "deb_package: not root: the build and source folders stay visible"
mkdir -p levels
cp "$SOURCE_DIR/examples/Levels.dat" levels/
mapfile -t editor < <(desktop_command "$desktop" Exec "%f=$work/levels/Levels.dat")
run_editor "$work/levels" "$root/usr/share/level-editor" "$root/usr/bin" "${editor[@]}"

if [ "${CI:-}" != "true" ]; then
    echo "deb_package: passed (not installed: set CI=true on a throwaway machine, as root)"
    exit 0
fi

echo "== installed with apt-get, started from the menu, removed"
[ "$(id -u)" -eq 0 ] || fail "CI=true: installing the package needs root"
installed=yes
(cd "$work/package" && apt-get install -y -qq -o DPkg::Lock::Timeout=120 \
    "./$(basename "$deb")") >apt.log 2>&1 || fail "apt-get install: $(cat apt.log)"
unset XDG_DATA_DIRS
[ "$(command -v leveltool)" = /usr/bin/leveltool ] || fail "leveltool is not on the PATH"
mkdir -p installed
cp "$SOURCE_DIR/examples/Levels.dat" installed/
mapfile -t editor < <(desktop_command /usr/share/applications/level-editor.desktop Exec \
    "%f=$work/installed/Levels.dat")
run_editor "$work/installed" /usr/share/level-editor /usr/bin "${editor[@]}"
apt-get remove -y -qq -o DPkg::Lock::Timeout=120 level-editor >apt.log 2>&1 ||
    fail "apt-get remove: $(cat apt.log)"
installed=""
[ ! -e /usr/bin/level-editor ] || fail "/usr/bin/level-editor is still there after the removal"
echo "deb_package: passed (installed, run and removed)"
