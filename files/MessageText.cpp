#include "files/MessageText.h"

#include <QRegularExpression>
#include <array>

namespace LevelEditor {

namespace {

bool IsHiddenControl(char16_t c) {
    const bool c0OrDel = c < 0x20 || c == 0x7F;
    const bool c1 = c >= 0x80 && c <= 0x9F;
    const bool separator = c == 0x2028 || c == 0x2029;
    // Embeddings, overrides and isolates reorder what a terminal shows after them.
    const bool direction = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return c0OrDel || c1 || separator || direction;
}

}  // namespace

QString Quoted(QStringView text, qsizetype most) {
    const bool cut = most >= 0 && text.size() > most;
    QStringView shown = cut ? text.left(most) : text;
    if (cut && !shown.isEmpty() && shown.back().isHighSurrogate()) {
        shown.chop(1);  // half a character would print as garbage
    }
    QString line;
    line.reserve(shown.size() + 3);
    for (const QChar c : shown) {
        if (IsHiddenControl(c.unicode())) {
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
        } else {
            line += c;
        }
    }
    return cut ? line + QStringLiteral("...") : line;
}

QString ShellWord(QStringView path) {
    static const QRegularExpression plain("^[A-Za-z0-9_@%+=:,./-]+$");
    const QString word = Quoted(path, -1);
    if (plain.match(word).hasMatch()) {
        return word;
    }
    return '\'' + QString(word).replace("'", "'\\''") + '\'';
}

QString CodeName(std::uint8_t code) {
    // Each name is made once: a check or a diff names codes many thousand times, and copies of
    // a QString share its text.
    static const std::array<QString, 256> names = [] {
        std::array<QString, 256> made;
        for (int byte = 0; byte < 256; ++byte) {
            const QString hex = "0x" + QString::number(byte, 16).toUpper().rightJustified(2, '0');
            made[static_cast<std::size_t>(byte)] =
                byte >= 0x21 && byte <= 0x7E ? QStringLiteral("%1 \"%2\"").arg(hex, QChar(byte))
                                             : hex;
        }
        return made;
    }();
    return names[code];
}

}  // namespace LevelEditor
