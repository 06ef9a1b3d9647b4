/*
 * Makes, extends and ends the selection in the shared editorState, and copies, resets or pastes
 * cells of its current level in levelStore. Each edit hands EditHistory the rectangle it may touch
 * and a callback that does the work; the callback stores its RegionEdit in a local of the caller,
 * which returns it. RegionEditNote then turns that result into a line of text.
 */
#include "session/RegionCommands.h"

#include <algorithm>

#include "files/Counted.h"
#include "level/LevelStore.h"
#include "regions/CellSelection.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

const CellRect kWholeLevel{0, 0, kGridSize, kGridSize};

// A new selection grows from the cursor's cell.
void Select(CellSelection selection) {
    editorState.selection = std::move(selection);
    editorState.anchorX = editorState.cursorX;
    editorState.anchorY = editorState.cursorY;
}

const LevelGrid& CurrentGrid() {
    return levelStore.cells[editorState.currentLevel];
}

CellSelection SelectionOrCursor() {
    if (!editorState.selection.IsEmpty()) {
        return editorState.selection;
    }
    return CellSelection::Rect({editorState.cursorX, editorState.cursorY, 1, 1});
}

// The recorded rectangle is the part of the paste inside the grid, while PasteRegion gets the
// uncut row and column. When no part is inside, every cell counts as outside and nothing is
// recorded, so no undo step arises.
RegionEdit Paste(EditHistory& history, const Region& region, int row, int column) {
    RegionEdit edit;
    const CellRect target = CellRect{column, row, region.width, region.height}.InGrid();
    if (target.IsEmpty()) {
        edit.outsideCells = region.width * region.height;
        return edit;
    }
    history.RecordRegionChange(levelStore, editorState.currentLevel, target, [&] {
        edit = PasteRegion(levelStore, editorState.currentLevel, region, row, column);
    });
    return edit;
}

}  // namespace

void EndSelection() {
    editorState.selection = {};
}

void SelectWholeLevel() {
    Select(CellSelection::Rect(kWholeLevel));
}

void SelectConnectedCode() {
    Select(CellSelection::Connected(CurrentGrid(), editorState.cursorY, editorState.cursorX));
}

void SelectCursorCode() {
    SelectTileCode(CursorCell().tile);
}

void SelectTileCode(std::uint8_t code) {
    Select(CellSelection::SameTile(CurrentGrid(), code));
}

// With begin false the anchor stays put, so successive calls can shrink the rectangle or swing it
// to the anchor's other side: from anchor row 4, column 4 to row 2, column 6 it spans rows 2 to 4
// and columns 4 to 6.
void SelectFromAnchor(int row, int column, bool begin) {
    if (begin) {
        editorState.anchorX = column;
        editorState.anchorY = row;
    }
    // Assigned directly, because Select would move the anchor to the cursor.
    editorState.selection = CellSelection::Rect(
        CellRect::Spanning(editorState.anchorY, editorState.anchorX, row, column));
}

// A selection that is not a rectangle is widened to its bounds, so a copy also takes the
// unselected cells between.
CellRect CopiedRect() {
    return SelectionOrCursor().Bounds();
}

Region CopySelection() {
    return CopyRegion(levelStore, editorState.currentLevel, CopiedRect());
}

// History covers the whole bounds, but only the cells of the selection are passed on to be reset.
RegionEdit ResetSelection(EditHistory& history) {
    const CellSelection cells = SelectionOrCursor();
    RegionEdit edit;
    history.RecordRegionChange(levelStore, editorState.currentLevel, cells.Bounds(), [&] {
        edit = ResetCells(levelStore, editorState.currentLevel, cells);
    });
    return edit;
}

RegionEdit PasteAtCursor(EditHistory& history, const Region& region) {
    return Paste(history, region, editorState.cursorY, editorState.cursorX);
}

RegionEdit PasteAtOrigin(EditHistory& history, const Region& region) {
    return Paste(history, region, region.originRow, region.originColumn);
}

// Clamped to the valid indexes: with 100 levels, a step of 5 from level 97 gives 99.
void ChangeLevelBy(int step) {
    editorState.currentLevel = std::clamp(editorState.currentLevel + step, 0, kLevelCount - 1);
}

// A refusal is reported alone; cells outside the level are mentioned only when there was none.
QString RegionEditNote(const RegionEdit& edit) {
    switch (edit.refusal) {
        case RegionRefusal::PlatformLimit:
            return QStringLiteral("Не сделано: платформ на уровне стало бы больше %1")
                .arg(kPlacementLimit);
        case RegionRefusal::BonusLimit:
            return QStringLiteral("Не сделано: бонусов на уровне стало бы больше %1")
                .arg(kPlacementLimit);
        case RegionRefusal::None:
            break;
    }
    if (edit.outsideCells > 0) {
        return QStringLiteral("Вставлено; за край уровня не вошло: %1")
            .arg(RussianCounted(edit.outsideCells, QStringLiteral("клетка"),
                                QStringLiteral("клетки"), QStringLiteral("клеток")));
    }
    return {};
}

}  // namespace LevelEditor
