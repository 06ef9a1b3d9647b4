#pragma once

#include <QByteArray>
#include <QJsonDocument>

#include "files/Result.h"

namespace LevelEditor {

// Parses JSON text with Qt's parser, adding what that parser does not say:
//   - a key given twice in one object ("magic": 222, "magic": 111) is refused: Qt keeps the last
//     without a word, and which one the author meant cannot be told;
//   - text that is not UTF-8 is called so, with the line where it stops being so, where the
//     parser would call a stray byte an illegal value. (Text decoded with replacement characters
//     before it came here cannot be told: readers hand over the bytes they were given.)
// Failures read "not valid JSON at line 3, column 17: ..." or "not UTF-8 text: line 2 ...".
Result ParseJsonText(const QByteArray& text, QJsonDocument& document);

}  // namespace LevelEditor
