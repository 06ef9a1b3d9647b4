#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/TFGame.h"
#include "bench_application.h"
#include "platform/KeyState.h"
#include "platform/SoundPlayer.h"
#include "session/EditorState.h"

using namespace LevelEditor;

namespace {

// The keys a benchmark holds; none unless it says so.
class HeldKeys : public KeyState {
public:
    bool IsKeyDown(int virtualKey) const override {
        return std::find(held.begin(), held.end(), virtualKey) != held.end();
    }
    // Held past the repeat delay, so they act at every tick.
    bool IsKeyRepeating(int virtualKey) const override { return IsKeyDown(virtualKey); }
    bool IsKeyDownAsOfInput(int virtualKey) const override { return IsKeyDown(virtualKey); }
    // Held since before the run: no press is waiting.
    std::optional<KeyPress> TakePress() override { return std::nullopt; }
    std::vector<int> held;
};

class SilentSound : public SoundPlayer {
public:
    void PlaySync(const QString&) override {}
};

HeldKeys& Keys() {
    static HeldKeys keys;
    return keys;
}

// The application and the editor window, made once for the whole benchmark run on the
// offscreen platform. The window's own timer is off: the benchmark runs the ticks.
HeldKeys& Keys();

TFGame& EditorWindow() {
    EnsureBenchApplication();
    static SilentSound sound;
    static std::unique_ptr<TFGame> window = [] {
        editorState = EditorState{};
        auto made = std::make_unique<TFGame>(Keys(), sound, QSize(1024, 768));
        made->Timer_Game->stop();
        return made;
    }();
    return *window;
}

// One whole tick of the window as the timer runs it, on the level as it is after start-up:
// the 25 keys polled (none down), the mouse jump, the frame composed, the controls synced, the
// frame handed to the picture box.
void BM_EditorTick(benchmark::State& state) {
    TFGame& window = EditorWindow();
    for (auto _ : state) {
        window.Timer_GameTimer();
    }
}
BENCHMARK(BM_EditorTick)->Unit(benchmark::kMicrosecond);

// The same tick followed by the repaint it asks for, on a shown window, so that the cost of
// getting the picture onto the (offscreen) screen is counted too.
void BM_EditorTickAndRepaint(benchmark::State& state) {
    TFGame& window = EditorWindow();
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.Timer_GameTimer();
        QCoreApplication::processEvents();
    }
    window.hide();
}
BENCHMARK(BM_EditorTickAndRepaint)->Unit(benchmark::kMicrosecond);

// The same tick while a stroke is being recorded: 1 and T are held, so every tick writes the
// cell under the cursor twice, and the cursor is moved over the reachable cells between ticks,
// so that the stroke keeps growing (5,624 cells, then the same ones again).
void BM_EditorTickRecordingStroke(benchmark::State& state) {
    TFGame& window = EditorWindow();
    Keys().held = {'1', 'T'};
    int cell = 0;
    for (auto _ : state) {
        editorState.cursorX = kCursorMinX + cell % (kCursorMaxX - kCursorMinX + 1);
        editorState.cursorY =
            kCursorMinY + cell / (kCursorMaxX - kCursorMinX + 1) % (kCursorMaxY - kCursorMinY + 1);
        ++cell;
        window.Timer_GameTimer();
    }
    Keys().held.clear();
    window.Timer_GameTimer();  // no key: the stroke ends
    window.UndoStep();
    editorState.cursorX = kCursorStartX;
    editorState.cursorY = kCursorStartY;
}
BENCHMARK(BM_EditorTickRecordingStroke)->Unit(benchmark::kMicrosecond);

// The worst tick while the recovery copy is kept: the one in which its keeper hands a snapshot
// to the writer, after an edit in that very tick (1 and 2 held in turn, so every tick changes
// the cell under the cursor). Besides the tick it makes the block copy of the store and looks at
// which levels are unsaved, for the copy and for the status line; the writer's encoding,
// compression and writing run on its own thread, which is waited for between ticks, untimed.
void BM_EditorTickHandingOverTheCopy(benchmark::State& state) {
    EditorWindow();  // the application
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    static SilentSound sound;
    TFGame window(Keys(), sound, QSize(1024, 768), kBuiltInAtlasPath, RecoveryPace{0, 0});
    window.Timer_Game->stop();
    window.StartSession();
    LevelDocument& document = window.Document();
    int tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document.WaitUntilWritten();
        Keys().held = {tick++ % 2 == 0 ? '1' : '2'};
        state.ResumeTiming();
        window.Timer_GameTimer();
    }
    Keys().held.clear();
    window.Timer_GameTimer();
    document.WaitUntilWritten();
    window.UndoStep();
    QDir::setCurrent(before);
}
BENCHMARK(BM_EditorTickHandingOverTheCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
