# Shared by scripts/run and scripts/test: installs what the project needs and builds it.
# Sourced, not run.

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$REPO_ROOT/build"
JOBS="$(nproc 2>/dev/null || echo 2)"

# Installs the Debian packages that are missing (apt-get install is idempotent, but asking
# dpkg first keeps the second call quick and quiet).
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libsdl2-dev libxcb1-dev libxcb-xkb-dev libasound2-dev
                zlib1g-dev rapidjson-dev fonts-comic-neue fonts-dejavu-core)
# What the Debian package is made with (scripts/package): the manual pages from --help, and
# dpkg-shlibdeps with file for its dependencies.
PACKAGE_PACKAGES=(help2man dpkg-dev file)
# What only the tests and benchmarks build with.
TEST_BUILD_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev)
# git: the ctest leveltool_git runs git itself with leveltool as a level file's diff and merge driver.
# xclip: the ctest e2e_clipboard_e2e reads and offers the clipboard as a text tool would.
# strace: the ctest leveltool_cli sees that a file written has its folder synced.
# The ctest deb_package makes the package and checks it with the desktop's own tools:
# desktop-file-validate, update-mime-database, xdg-mime (through mimetype, libfile-mimeinfo-perl),
# xmllint, man and bash completion's loader.
TEST_PACKAGES=("${TEST_BUILD_PACKAGES[@]}" clang libclang-rt-14-dev xvfb xauth xdotool imagemagick
               tiled python3 time git xclip strace "${PACKAGE_PACKAGES[@]}" desktop-file-utils
               shared-mime-info xdg-utils libfile-mimeinfo-perl libxml2-utils man-db
               bash-completion)

# configure_and_build DIR [cmake options...] -- [targets...]
configure_and_build() {
    local dir="$1"
    shift
    local options=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    [ "${1:-}" = "--" ] && shift
    cmake -S "$REPO_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
    if [ $# -gt 0 ]; then
        local target
        for target in "$@"; do
            cmake --build "$dir" -j "$JOBS" --target "$target"
        done
    else
        cmake --build "$dir" -j "$JOBS"
    fi
}
