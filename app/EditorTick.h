#pragma once

#include "editing/EditorControls.h"

namespace LevelEditor {

class EditHistory;
class KeyState;
class SoundPlayer;
class FrameSink;
struct SpriteSet;

// One tick of the editor: the keyboard commands, the mouse jump, the view brought to the cursor,
// the viewport, the controls, the overview map, and the finished frame to the screen, in that
// order. When the keyboard phase stops at a limit, the tick ends there: nothing is drawn, synced
// or shown, and the screen keeps the frame of the last complete tick.
// A tick whose frame would come out as the last one shown on screen (the same level, cells,
// cursor, selection, paste target, map shown or not, zoom, view, and tile picture carried over)
// composes and presents nothing; it still runs the keyboard commands, the mouse jump and the
// controls.
// The viewport is drawn with sprites and their atlas; the keys' changes go into history.
void EditorTick(KeyState& keys, SoundPlayer& sound, const EditorControls& controls,
                const SpriteSet& sprites, EditHistory& history, FrameSink& screen);

}  // namespace LevelEditor
