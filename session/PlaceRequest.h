#pragma once

#include <QString>
#include <optional>

#include "session/EditorState.h"

namespace LevelEditor {

// A place the designer asked to go to (Ctrl+G): "57" a level, "20 31" a column and a row on the
// level shown, "57 20 31" both; column then row, as the status line names a cell. Levels count
// from 1, columns and rows as the status line shows them.
struct PlaceRequest {
    std::optional<int> level;  // 1..100
    std::optional<int> column;
    std::optional<int> row;
};

// The place in text (numbers apart by spaces or commas), or why it is none: a word, a count of
// numbers other than one to three, a level or a cell the cursor cannot reach. Nothing at all for
// empty text.
struct ParsedPlace {
    std::optional<PlaceRequest> place;
    QString refusal;
};
ParsedPlace ParsePlace(const QString& text);

// Goes there: the level shown and the cursor moved, the selection ended. What was done, for the
// status line.
QString GoToPlace(EditorState& state, const PlaceRequest& place);

}  // namespace LevelEditor
