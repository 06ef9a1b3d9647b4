#include "app/EditorTick.h"

#include "editing/ControlSync.h"
#include "editing/KeyboardCommands.h"
#include "editing/MouseJump.h"
#include "render/FrameComposition.h"

namespace LevelEditor {

void EditorTick(const KeyState& keys, SoundPlayer& sound, const EditorControls& controls,
                const SpriteSet& sprites, EditHistory& history, FrameSink& screen) {
    if (ApplyKeyboardCommands(keys, sound, controls, &history) == CommandResult::Stop) {
        return;
    }
    ApplyMouseJump();
    DrawViewport(sprites);
    // The controls are brought up to date between the viewport and the map.
    SyncControls(controls);
    DrawOverviewMap();
    PresentFrame(screen);
}

}  // namespace LevelEditor
