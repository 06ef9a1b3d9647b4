# Helpers of the leveltool command-line scripts: running a command and looking at what it left.
# The script that sources this counts failures in $failures and ends with report_failures.
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_exit CODE DESCRIPTION COMMAND...: runs the command, keeping its output in out/err.
expect_exit() {
    local expected="$1" what="$2"
    shift 2
    "$@" >out 2>err
    local code=$?
    if [ "$code" -ne "$expected" ]; then
        fail "$what: exit $code, expected $expected; stderr: $(cat err)"
    fi
}

expect_in() {  # expect_in FILE TEXT DESCRIPTION
    grep -qF -- "$2" "$1" || fail "$3: '$2' not in $1: $(head -c 400 "$1")"
}

one_line_error() {  # the error is one line on stderr, naming leveltool
    [ "$(wc -l <err)" -eq 1 ] || fail "$1: stderr is not one line: $(cat err)"
    expect_in err "leveltool: " "$1"
}

# Little-endian 32-bit integer at a byte offset of a file.
int_at() {
    od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '
}

put_int() {  # put_int FILE OFFSET VALUE (0..255 only, enough here)
    printf "$(printf '\\%03o' "$3")\0\0\0" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# PNG width and height from its IHDR chunk.
png_size() {
    local w h
    w=$(od -An -t u1 -j 16 -N 4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    h=$(od -An -t u1 -j 20 -N 4 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
    echo "${w}x${h}"
}

report_failures() {  # report_failures NAME
    if [ "$failures" -ne 0 ]; then
        echo "$failures failed" >&2
        exit 1
    fi
    echo "$1: all passed"
}
