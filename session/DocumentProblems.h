#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "level/LevelStore.h"
#include "session/ConflictsFormat.h"
#include "session/DesignerPrompts.h"
#include "session/DocumentFile.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"
#include "session/LevelProblems.h"
#include "session/OpenConflicts.h"
#include "session/ProblemWalk.h"

namespace LevelEditor {

// What the status line says of the problems: how many design problems the level shown and the
// levels a Save writes have, how many cells a merge left in conflict are still open, why nothing
// is checked when the rules file cannot be read, and the problem F8 showed, for as long as the
// cursor stays where it put it and the problem is still there.
struct ProblemCounts {
    int onLevel = 0;
    int total = 0;
    int openConflicts = 0;
    QString rulesRefused;
    QString shown;

    friend bool operator==(const ProblemCounts&, const ProblemCounts&) = default;
};

// The problems of the levels being edited, for the document: the design problems under the
// designer's rules (the rules file beside the document's level file, "levels.rules" beside
// "Levels.dat"), the cells a merge left in conflict (its conflicts file, "Levels.conflicts"
// beside "Levels.dat"), the walk of F8 and Shift+F8 through both, and the
// deciding of a conflict. It shows a problem by the level and the cursor of the editor state and
// says what was done through the prompts.
class DocumentProblems {
public:
    // file: the level file whose rules and conflicts files are read.
    DocumentProblems(LevelStore& store, EditorState& state, EditHistory& history,
                     DesignerPrompts& prompts, const DocumentFile& file = {});

    // Without a format no conflicts file is read or written.
    void SetConflictsFormat(const ConflictsFormat* format) { conflictsFormat_ = format; }
    // Whether a conflicts file lies beside the level file (that a format can read).
    bool ConflictsFileThere() const;

    // Every level is checked again: the store was replaced without the history knowing.
    void Forget() { problems_.Forget(); }
    // Reads the rules file, if there is one; one that cannot be used checks nothing.
    void ReadRules();
    // Reads the conflicts file, if there is one; what was found, for the note of the Load or the
    // start (empty when there is no file).
    QString ReadConflicts();
    // After a Save: the conflicts file holds the ones still open, or goes; what was done, for
    // the Save's note (empty when nothing was).
    QString KeepConflictsFile();

    // The problems as they stand, checked again for the levels that changed since.
    ProblemCounts Counts();
    // The design problems and open conflicts of each level (0..99), for the board of levels.
    std::array<int, kLevelCount> CountsPerLevel();
    // The next (forward) or the previous open conflict or design problem shown.
    void Step(bool forward);
    // At a conflict: ours kept, or theirs taken (the whole cell, one step of the history).
    void KeepOurs();
    void TakeTheirs();

private:
    std::vector<ProblemStop> Stops();
    QString ConflictsPath() const;
    QString ConflictsName() const;
    void ShowAtCursor(const QString& text);
    // Whether a stop shown is still one of the walk's, the same problem at the same place, as
    // the problems last checked and the open conflicts have it.
    bool StillThere(const ProblemStop& stop);
    bool CursorWhereStopPutIt() const;
    std::optional<std::size_t> ConflictHere();

    LevelStore& store_;
    EditorState& state_;
    EditHistory& history_;
    DesignerPrompts& prompts_;
    DocumentFile file_;
    LevelProblems problems_;
    OpenConflicts conflicts_;
    const ConflictsFormat* conflictsFormat_ = nullptr;
    // The stop F8 showed last, what the status line says (of that stop, or of a conflict
    // decided), the stop it says it of, and where the cursor was then.
    std::optional<ProblemStop> lastStop_;
    QString stopShown_;
    std::optional<ProblemStop> shownStop_;
    int stopLevel_ = 0;
    int stopColumn_ = 0;
    int stopRow_ = 0;
};

}  // namespace LevelEditor
