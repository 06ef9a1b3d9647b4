/*
 * Compares what the next frame would be made from with a copy of what the last one was made from.
 * Remember fills the copy, Differ only reads it, and Forget just clears the flag that makes it
 * valid. A new input to the frame has to be added to both Remember and Differ, or its changes go
 * unseen.
 */
#include "render/FrameChanges.h"

#include <cstring>

namespace LevelEditor {

namespace {

bool InsideStore(int level) {
    return level >= 0 && level < kLevelCount;
}

// The selection as the frame shows it: none when the view has none.
const CellSelection& SelectionOf(const FrameView& view) {
    // Static because a reference to it is returned; a null selection thus compares equal to an
    // empty one.
    static const CellSelection none;
    return view.selection != nullptr ? *view.selection : none;
}

}  // namespace

bool FrameChanges::Differ(const FrameView& view, const PixelRect& tileSource,
                          const FrameSink& sink) const {
    if (!remembered_ || sink.Serial() != sink_ || view.level != level_ ||
        view.cursorColumn != cursorColumn_ || view.cursorRow != cursorRow_ ||
        view.pasteTarget != pasteTarget_ || view.showMap != showMap_ || view.zoom != zoom_ ||
        view.pictureView != pictureView_ || tileSource != tileSource_ ||
        SelectionOf(view) != selection_) {
        return true;
    }
    // Byte by byte, padding included: a change of padding alone only costs one frame more.
    return InsideStore(view.level) &&
           std::memcmp(cells_, view.store.cells[view.level], sizeof(LevelGrid)) != 0;
}

void FrameChanges::Remember(const FrameView& view, const PixelRect& tileSource,
                            const FrameSink& sink) {
    remembered_ = true;
    // For a level outside the store cells_ keeps its old content, which Differ then does not read;
    // going back to a stored level already differs by level_.
    if (InsideStore(view.level)) {
        std::memcpy(cells_, view.store.cells[view.level], sizeof(LevelGrid));
    }
    level_ = view.level;
    cursorColumn_ = view.cursorColumn;
    cursorRow_ = view.cursorRow;
    selection_ = SelectionOf(view);
    pasteTarget_ = view.pasteTarget;
    showMap_ = view.showMap;
    zoom_ = view.zoom;
    pictureView_ = view.pictureView;
    tileSource_ = tileSource;
    sink_ = sink.Serial();
}

void FrameChanges::Forget() {
    remembered_ = false;
}

}  // namespace LevelEditor
