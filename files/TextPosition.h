#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct QJsonParseError;

namespace LevelEditor {

// Where a byte offset of a UTF-8 text lies, as a text editor shows it: line and column from 1,
// the column counted in characters rather than in bytes. For the messages of text readers,
// whose parsers report byte offsets.
struct TextPosition {
    qsizetype line;
    qsizetype column;
};

TextPosition TextPositionOf(const QByteArray& text, qsizetype offset);

// How every reader of JSON text words text that is not JSON: "not valid JSON at line 3, column
// 17: missing name separator".
QString JsonSyntaxError(const QByteArray& text, const QJsonParseError& error);

}  // namespace LevelEditor
