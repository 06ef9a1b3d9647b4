#include "app/EditorTick.h"

#include <QScopeGuard>

#include "editing/ControlSync.h"
#include "editing/KeyboardCommands.h"
#include "editing/MouseJump.h"
#include "editing/PictureZooming.h"
#include "level/LevelStore.h"
#include "render/FrameChanges.h"
#include "render/FrameComposition.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

// What the last frame shown was composed from, for the one editor state and store.
FrameChanges shownFrame;

FrameView CurrentView() {
    return {levelStore,
            editorState.currentLevel,
            editorState.cursorX,
            editorState.cursorY,
            &editorState.selection,
            PasteTarget(editorState),
            OverviewMapShown(editorState),
            editorState.zoom,
            editorState.view};
}

}  // namespace

void EditorTick(KeyState& keys, SoundPlayer& sound, const EditorControls& controls,
                const SpriteSet& sprites, EditHistory& history, FrameSink& screen) {
    if (ApplyKeyboardCommands(keys, sound, controls, &history) == CommandResult::Stop) {
        return;
    }
    ApplyMouseJump();
    // Wherever the keys and the mouse took the cursor, the picture drawn next shows it.
    KeepCursorInView();
    const FrameView view = CurrentView();
    if (!shownFrame.Differ(view, tileSourceRect, screen)) {
        SyncControls(controls);
        return;
    }
    shownFrame.Remember(view, tileSourceRect, screen);
    // A frame begun and not shown (an exception on the way) must not count as shown.
    auto forgetUnlessShown = qScopeGuard([] { shownFrame.Forget(); });
    DrawViewport(view, sprites);
    // The controls are brought up to date between the viewport and the map, which shows the
    // level as they may have left it.
    SyncControls(controls);
    DrawOverviewMap(CurrentView());
    PresentFrame(screen);
    forgetUnlessShown.dismiss();
}

}  // namespace LevelEditor
