#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace LevelEditor {

// Pieces of messages that every reader and tool words the same way.

// A piece of a file or a path as a message quotes it: on one line and harmless on a terminal.
// Control characters (C0, DEL and C1: a line break, ESC and the codes that start terminal
// sequences), the line and paragraph separators and the controls of text direction are shown as
// escapes ("\u001b"); text longer than most characters (unless most is negative) is cut there
// and ends in "...". Everything quoted out of a file, or naming one, goes through here.
QString Quoted(QStringView text, qsizetype most = 40);

// A path as one word of a shell command that a message gives to copy: as Quoted shows it (never
// cut), in single quotes when it holds anything a shell would split or expand.
QString ShellWord(QStringView path);

// A tile code as messages name it: its hex value, and the character when it is printable ASCII:
// 0x53 "S", 0x00.
QString CodeName(std::uint8_t code);

}  // namespace LevelEditor
