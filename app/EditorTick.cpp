#include "app/EditorTick.h"

#include "editing/ControlSync.h"
#include "editing/KeyboardCommands.h"
#include "editing/MouseJump.h"
#include "render/FrameComposition.h"

void EditorTick(const KeyState& keys, SoundPlayer& sound, const EditorControls& controls,
                FrameSink& screen) {
    if (ApplyKeyboardCommands(keys, sound, controls) == CommandResult::Stop) {
        return;
    }
    ApplyMouseJump();
    DrawViewport();
    // The controls are brought up to date between the viewport and the map.
    SyncControls(controls);
    DrawOverviewMap();
    PresentFrame(screen);
}
