/*
 * Turns the byte offset a parser reports into a line and column by looking only at the text before
 * it; JsonSyntaxError puts that position into its message.
 */
#include "files/TextPosition.h"

#include <QByteArrayView>
#include <QJsonParseError>
#include <QList>
#include <QString>
#include <algorithm>

namespace LevelEditor {

TextPosition TextPositionOf(const QByteArray& text, qsizetype offset) {
    const QByteArrayView before =
        QByteArrayView(text).first(std::clamp<qsizetype>(offset, 0, text.size()));
    // Without a line break lastIndexOf gives -1, so the first line starts at 0.
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return {before.count('\n') + 1,
            QString::fromUtf8(before.sliced(lineStart)).toUcs4().size() + 1};
}

QString JsonSyntaxError(const QByteArray& text, const QJsonParseError& error) {
    const TextPosition position = TextPositionOf(text, error.offset);
    return QStringLiteral("not valid JSON at line %1, column %2: %3")
        .arg(position.line)
        .arg(position.column)
        .arg(error.errorString());
}

}  // namespace LevelEditor
