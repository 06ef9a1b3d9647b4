#pragma once

#include <cstdint>

#include "level/LevelStore.h"
#include "platform/PixelCanvas.h"
#include "regions/CellSelection.h"
#include "regions/Region.h"
#include "render/FrameComposition.h"
#include "render/FrameSink.h"

namespace LevelEditor {

// Remembers what the last frame shown was composed from, so that a tick can leave out composing
// and presenting a frame that would come out the same: an idle editor then draws nothing.
//
// A frame is a function of the view (the level's cells, the level, the cursor, the selection,
// the paste target, whether the map shows, the zoom and the cell the viewport stands on), of the
// tile picture a code without one repeats at the start of composing, and of the sprites, which
// stay the same for a window's life. The sink is part of it too: a new sink has shown nothing yet.
class FrameChanges {
public:
    // Whether a frame composed now from view and tileSource for sink could differ from the last
    // one shown; also true when none is remembered.
    bool Differ(const FrameView& view, const PixelRect& tileSource, const FrameSink& sink) const;
    // Remembers view, tileSource and sink as what the frame about to be shown is composed from.
    // Taken before composing: whatever changes while the frame is composed shows up as a change at
    // the next tick.
    void Remember(const FrameView& view, const PixelRect& tileSource, const FrameSink& sink);
    // Remembers nothing: the next frame is composed and shown whatever it holds (a frame was begun
    // and not shown).
    void Forget();

private:
    bool remembered_ = false;
    LevelGrid cells_{};
    int level_ = 0;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    CellSelection selection_;
    CellRect pasteTarget_;
    bool showMap_ = true;
    PictureZoom zoom_ = PictureZoom::Full;
    PictureView pictureView_;
    PixelRect tileSource_;
    std::uint64_t sink_ = 0;
};

}  // namespace LevelEditor
