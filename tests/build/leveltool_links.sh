#!/usr/bin/env bash
# leveltool works without a desktop and knows nothing of the editing session: it links no Qt
# Widgets and no SDL2 (ldd), and holds no code of the session layer (nm).
# Usage: leveltool_links.sh LEVELTOOL
set -euo pipefail
tool=$1
fail() {
    echo "leveltool_links.sh: $*" >&2
    exit 1
}
libraries=$(ldd "$tool") || fail "ldd cannot read $tool"
grep -E 'libQt6Widgets|libSDL2' <<<"$libraries" && fail "leveltool links a library of the desktop"
session=$(nm -C "$tool" | grep -E ' LevelEditor::(EditHistory|EditStep|EditorState|editorState|TilePalette|SavedLevels|RecoveryWriter|RecoveryCopy)\b' || true)
[ -z "$session" ] || fail "leveltool holds code of the editing session: $session"
echo "leveltool_links.sh: passed"
