/*
 * Turns a byte offset in UTF-8 text into a line and a column, both counted from 1.
 */
#include "level/TextPosition.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <algorithm>

namespace LevelEditor {

TextPosition TextPositionOf(const QByteArray& text, qsizetype offset) {
    const QByteArrayView before =
        QByteArrayView(text).first(std::clamp<qsizetype>(offset, 0, text.size()));
    // Without a newline before it, -1 + 1 gives 0.
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    return {before.count('\n') + 1,
            QString::fromUtf8(before.sliced(lineStart)).toUcs4().size() + 1};
}

}  // namespace LevelEditor
