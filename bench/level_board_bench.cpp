#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/LevelBoard.h"
#include "app/TFGame.h"
#include "bench_application.h"
#include "filled_store.h"
#include "level/LevelFile.h"
#include "platform/KeyState.h"
#include "platform/SoundPlayer.h"
#include "render/SpriteAtlas.h"
#include "session/EditorState.h"

using namespace LevelEditor;

namespace {

class NoKeys : public KeyState {
public:
    bool IsKeyDown(int) const override { return false; }
    bool IsKeyRepeating(int) const override { return false; }
    bool IsKeyDownAsOfInput(int) const override { return false; }
    std::optional<KeyPress> TakePress() override { return std::nullopt; }
};

class NoSound : public SoundPlayer {
public:
    void PlaySync(const QString&) override {}
};

// The editor window on a 1920 x 1080 screen in a folder of its own, with all 100 levels
// designed and saved to "Levels.dat", and the sprites a board draws with.
struct DesignedEditor {
    DesignedEditor() {
        EnsureBenchApplication();
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        window = std::make_unique<TFGame>(keys, sound, QSize(1920, 1080));
        window->Timer_Game->stop();
        levelStore = *FilledStore();
        editorState.levelsToSave = kLevelCount;
        SaveLevels();
        if (LoadSpriteAtlas(atlas)) {
            PrepareSprites(sprites, atlas.Canvas());
        }
        window->show();
    }
    ~DesignedEditor() {
        window.reset();
        QDir::setCurrent(previousFolder);
    }
    // "Levels.dat" written anew: the board reads it again to compare the levels with it.
    void SaveLevels() {
        static_cast<void>(
            SaveLevelFile(QString::fromLatin1(kLevelFileName), levelStore, kLevelCount));
    }

    QTemporaryDir folder;
    QString previousFolder;
    NoKeys keys;
    NoSound sound;
    std::unique_ptr<TFGame> window;
    PixelBitmap atlas;
    SpriteSet sprites;
};

}  // namespace

// The board opened for the first time with every level designed: 100 thumbnails drawn,
// "Levels.dat" read and compared, the unsaved levels and the problems looked at, and the board
// painted.
void BM_LevelBoardOpensFirstTime(benchmark::State& state) {
    DesignedEditor editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.SaveLevels();
        state.ResumeTiming();
        LevelBoard board(editor.window->Document(), editor.sprites, editor.window.get());
        board.ShowOver(0);
        board.repaint();
        board.hide();
    }
}
BENCHMARK(BM_LevelBoardOpensFirstTime)->Unit(benchmark::kMillisecond);

// The board opened again after one level changed: one thumbnail drawn again, the rest as they
// were.
void BM_LevelBoardOpensAgainAfterAnEdit(benchmark::State& state) {
    DesignedEditor editor;
    LevelBoard board(editor.window->Document(), editor.sprites, editor.window.get());
    board.ShowOver(0);
    board.hide();
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.window->Document().ChangeCursorCell(
            [&edit] { CursorCell().tile = edit++ % 2 == 0 ? '0' : '6'; });
        state.ResumeTiming();
        board.ShowOver(0);
        board.repaint();
        board.hide();
    }
}
BENCHMARK(BM_LevelBoardOpensAgainAfterAnEdit)->Unit(benchmark::kMillisecond);
