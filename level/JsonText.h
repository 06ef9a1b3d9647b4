#pragma once

#include <QByteArray>
#include <QJsonDocument>

#include "level/Result.h"

namespace LevelEditor {

// Parses JSON text with Qt's parser, and refuses, as not valid JSON, what that parser lets
// through without a word:
//   - text that is not UTF-8 is named as such, with the line where it stops being so (the parser
//     calls a stray byte outside a string an illegal value); text that was decoded with
//     replacement characters before it came here cannot be told, so readers hand over bytes;
//   - a key given twice in one object ("magic": 222, "magic": 111), of which Qt keeps the last:
//     which one the author meant cannot be told.
// Every failure reads "not valid JSON at line 3, column 17: ..." (or "not UTF-8 text: ...").
Result ParseJsonText(const QByteArray& text, QJsonDocument& document);

}  // namespace LevelEditor
