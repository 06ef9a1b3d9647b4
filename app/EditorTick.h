#pragma once

#include "editing/EditorControls.h"

class KeyState;
class SoundPlayer;
class FrameSink;

// One tick of the editor: the keyboard commands, the mouse jump, the viewport, the controls,
// the overview map, and the finished frame to the screen, in that order. When the keyboard
// phase stops at a limit, the tick ends there: nothing is drawn, synced or shown, and the
// screen keeps the frame of the last complete tick.
void EditorTick(const KeyState& keys, SoundPlayer& sound, const EditorControls& controls,
                FrameSink& screen);
