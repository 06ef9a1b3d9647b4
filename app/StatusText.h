#pragma once

#include <QString>
#include <vector>

#include "level/LevelCell.h"
#include "level/LevelStore.h"
#include "session/EditorState.h"
#include "session/LevelDocument.h"
#include "session/RecoveryCopy.h"

namespace LevelEditor {

// What the status line says, in four lines: where the cursor is, what its cell holds and how
// near the picture shows the level; what is selected and what region the clipboard holds; the
// session: which levels hold unsaved changes, how the recovery copy stands and the last Save,
// Load or note; and the problems of the level and of the pack, with the one F8 showed. Trouble
// with the copy is said apart, to be shown so that it is not missed.
struct StatusText {
    QString place;
    QString regions;  // empty while nothing is selected and the clipboard holds no region
    QString warning;  // empty while the copy is kept
    QString session;
    QString problems;

    friend bool operator==(const StatusText&, const StatusText&) = default;
};

// What the status line is made from.
struct StatusFacts {
    int level = 0;      // 0..99
    int zoomRatio = 1;  // N of the picture's zoom 1:N
    int column = 0;
    int row = 0;
    LevelCell cell{};
    int selectedCells = 0;   // 0 while nothing is selected
    int selectionWidth = 0;  // the selection's bounds
    int selectionHeight = 0;
    int clipboardWidth = 0;  // 0 x 0 while the clipboard holds no region
    int clipboardHeight = 0;
    bool sessionKnown = false;  // whether the next two are known (a copy is being looked after)
    std::vector<int> unsavedLevels;  // 0..99, in order
    CopyStanding copy;
    QString lastEvent;  // "Сохранено 3 уровня в 10:32", or a note
    ProblemCounts problems;

    friend bool operator==(const StatusFacts&, const StatusFacts&) = default;
};

StatusText ComposeStatus(const StatusFacts& facts);

// The facts of the editor as it stands: the cursor's place and cell on the level shown, the
// selection and the clipboard's region (state), the session, and the last note.
StatusFacts StatusFactsOf(const LevelStore& store, const EditorState& state,
                          const SessionStatus& session, const QString& lastNote);

}  // namespace LevelEditor
