#include "app/EditorTick.h"

#include "editing/ControlSync.h"
#include "editing/KeyboardCommands.h"
#include "editing/MouseJump.h"
#include "level/LevelStore.h"
#include "render/FrameComposition.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

FrameView CurrentView() {
    return {levelStore, editorState.currentLevel, editorState.cursorX, editorState.cursorY};
}

}  // namespace

void EditorTick(const KeyState& keys, SoundPlayer& sound, const EditorControls& controls,
                const SpriteSet& sprites, EditHistory& history, FrameSink& screen) {
    if (ApplyKeyboardCommands(keys, sound, controls, &history) == CommandResult::Stop) {
        return;
    }
    ApplyMouseJump();
    DrawViewport(CurrentView(), sprites);
    // The controls are brought up to date between the viewport and the map, which shows the
    // level as they may have left it.
    SyncControls(controls);
    DrawOverviewMap(CurrentView());
    PresentFrame(screen);
}

}  // namespace LevelEditor
