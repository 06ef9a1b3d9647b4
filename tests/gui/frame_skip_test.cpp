#include <QTest>
#include <functional>
#include <memory>

#include "app/EditorTick.h"
#include "level/LevelStore.h"
#include "render/FrameComposition.h"
#include "render/FrameSink.h"
#include "render/SpriteSet.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"
#include "support/EditorControlsFixture.h"
#include "support/FakeKeyState.h"
#include "support/GuiTestMain.h"
#include "support/RecordingSoundPlayer.h"

using namespace LevelEditor;

namespace {

class CountingSink : public FrameSink {
public:
    void ShowFrame(const PixelBitmap&) override { ++frames; }
    int frames = 0;
};

// Everything a tick works on, with no key held, on a fresh store and editor state.
struct TickParts {
    TickParts() {
        editorState = EditorState{};
        ResetLevelStore();
        tileSourceRect = {0, 0, 0, 0};
        ClearBackBuffer();
    }
    ~TickParts() {
        editorState = EditorState{};
        ResetLevelStore();
        tileSourceRect = {0, 0, 0, 0};
    }

    void Tick(FrameSink& sink) {
        EditorTick(keys, sound, fixture.controls, sprites, history, sink);
    }
    // Ticks until a tick shows no new frame: the tile picture a code without one repeats
    // settles within two frames of a change.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            Tick(screen);
        }
    }

    EditorControlsFixture fixture;
    FakeKeyState keys;
    RecordingSoundPlayer sound;
    SpriteSet sprites;
    EditHistory history;
    CountingSink screen;
};

using Change = std::function<void()>;

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(PictureView)
Q_DECLARE_METATYPE(PictureZoom)

class FrameSkipTest : public QObject {
    Q_OBJECT

private slots:
    void aTickShowsAFrameOnlyWhenItWouldDiffer_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("newFrames");
        QTest::newRow("nothing") << Change([] {}) << 0;
        QTest::newRow("a tile off the viewport, on the map")
            << Change([] { CellAt(0, 10, 10).tile = 'q'; }) << 1;
        QTest::newRow("a tile in the last row of the grid alone")
            << Change([] { CellAt(0, kGridSize - 1, kGridSize - 1).tile = 'q'; }) << 1;
        QTest::newRow("a bonus in the viewport")
            << Change([] { CellAt(0, 44, 46).bonusKind = 3; }) << 1;
        QTest::newRow("another level") << Change([] { editorState.currentLevel = 1; }) << 1;
        QTest::newRow("the cursor") << Change([] { ++editorState.cursorX; }) << 1;
        QTest::newRow("a selection") << Change([] {
            editorState.selection = CellSelection::Rect({40, 40, 2, 2});
        }) << 1;
        QTest::newRow("a region on the clipboard, so a paste target") << Change([] {
            editorState.clipboardWidth = 3;
            editorState.clipboardHeight = 2;
        }) << 1;
        QTest::newRow("the map hidden") << Change([] { editorState.showOverviewMap = false; }) << 1;
        QTest::newRow("zoomed out") << Change([] { editorState.zoom = PictureZoom::Quarter; }) << 1;
        QTest::newRow("zoomed out to the whole level, where the map hides itself")
            << Change([] { editorState.zoom = PictureZoom::Tenth; }) << 1;
        QTest::newRow("the tile picture carried over") << Change([] {
            tileSourceRect = {0, 0, 60, 60};
        }) << 1;
        QTest::newRow("the number of levels to save, which the picture does not show")
            << Change([] { editorState.levelsToSave = 7; }) << 0;
    }

    void aTickShowsAFrameOnlyWhenItWouldDiffer() {
        QFETCH(Change, change);
        QFETCH(int, newFrames);
        TickParts parts;
        parts.Settle();
        const int before = parts.screen.frames;
        QVERIFY(before >= 1);

        change();
        parts.Tick(parts.screen);

        QCOMPARE(parts.screen.frames - before, newFrames);
    }

    // At 15 pixels a cell the picture stands on a view of its own: a frame when the view moves,
    // whether the cursor moved it or not, and none when the tick leaves everything as it was.
    // At 60 pixels the tick puts a view moved by hand back on the cursor, and nothing shows.
    void aTickShowsAFrameWhenTheViewMoves_data() {
        QTest::addColumn<PictureZoom>("zoom");
        QTest::addColumn<Change>("change");
        QTest::addColumn<PictureView>("view");
        QTest::addColumn<int>("newFrames");
        QTest::newRow("15 px, nothing")
            << PictureZoom::Quarter << Change([] {}) << PictureView{45, 45} << 0;
        QTest::newRow("15 px, the view moved with the cursor still in it")
            << PictureZoom::Quarter << Change([] {
                   editorState.view = {47, 44};
               })
            << PictureView{47, 44} << 1;
        QTest::newRow("15 px, the cursor moved under the still picture")
            << PictureZoom::Quarter << Change([] { editorState.cursorX = 55; })
            << PictureView{45, 45} << 1;
        QTest::newRow("15 px, the cursor into the margin: the picture scrolls")
            << PictureZoom::Quarter << Change([] { editorState.cursorY = 62; })
            << PictureView{45, 46} << 1;
        QTest::newRow("15 px, the cursor far away: centred") << PictureZoom::Quarter << Change([] {
            editorState.cursorX = 10;
            editorState.cursorY = 80;
        }) << PictureView{10, 80} << 1;
        QTest::newRow("60 px, a view moved by hand goes back on the cursor")
            << PictureZoom::Full << Change([] {
                   editorState.view = {47, 44};
               })
            << PictureView{45, 45} << 0;
    }

    void aTickShowsAFrameWhenTheViewMoves() {
        QFETCH(PictureZoom, zoom);
        QFETCH(Change, change);
        QFETCH(int, newFrames);
        TickParts parts;
        editorState.zoom = zoom;
        parts.Settle();
        const int before = parts.screen.frames;

        change();
        parts.Tick(parts.screen);

        QTEST(editorState.view, "view");
        QCOMPARE(parts.screen.frames - before, newFrames);
        // Nothing more changes: the next tick shows nothing.
        parts.Tick(parts.screen);
        QCOMPARE(parts.screen.frames - before, newFrames);
    }

    // Each part of the view, once shown, is remembered: shown again unchanged, it makes no frame.
    void aViewShownAgainUnchangedGivesNoFrame_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("a paste target") << Change([] {
            editorState.clipboardWidth = 3;
            editorState.clipboardHeight = 2;
        });
        QTest::newRow("a selection") << Change([] {
            editorState.selection = CellSelection::Rect({40, 40, 2, 2});
        });
        QTest::newRow("another level") << Change([] { editorState.currentLevel = 1; });
        QTest::newRow("the cursor moved") << Change([] { ++editorState.cursorY; });
        QTest::newRow("the map hidden") << Change([] { editorState.showOverviewMap = false; });
        QTest::newRow("zoomed out") << Change([] { editorState.zoom = PictureZoom::Half; });
        QTest::newRow("zoomed out, the view apart from the cursor") << Change([] {
            editorState.zoom = PictureZoom::Half;
            editorState.view = {48, 43};
        });
        QTest::newRow("a tile in the last row")
            << Change([] { CellAt(0, kGridSize - 1, kGridSize - 1).tile = 'q'; });
    }

    void aViewShownAgainUnchangedGivesNoFrame() {
        QFETCH(Change, change);
        TickParts parts;
        change();
        parts.Settle();
        const int before = parts.screen.frames;

        parts.Tick(parts.screen);

        QCOMPARE(parts.screen.frames, before);
    }

    void aSkippedTickStillBringsTheControlsUpToDate() {
        TickParts parts;
        parts.Settle();
        const int before = parts.screen.frames;

        editorState.levelsToSave = 7;
        editorState.currentLevel = 0;
        parts.Tick(parts.screen);

        QCOMPARE(parts.screen.frames, before);
        QCOMPARE(parts.fixture.CSpinEdit1->Value(), 7);
    }

    void aNewSinkGetsAFrameAtItsFirstTick() {
        TickParts parts;
        parts.Settle();
        for (int i = 0; i < 2; ++i) {
            auto fresh = std::make_unique<CountingSink>();
            parts.Tick(*fresh);
            QCOMPARE(fresh->frames, 1);
        }
        // Back on the first sink, which has not shown the last frame composed.
        const int before = parts.screen.frames;
        parts.Tick(parts.screen);
        QCOMPARE(parts.screen.frames, before + 1);
    }
};

GUI_QTEST_MAIN(FrameSkipTest)
#include "frame_skip_test.moc"
