#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "app/EditorSettings.h"
#include "app/FramePaintBox.h"
#include "app/StatusLine.h"
#include "app/TFGame.h"
#include "level/LevelStore.h"
#include "level/PictureView.h"
#include "level/PictureZoom.h"
#include "platform/KeyState.h"
#include "render/FrameComposition.h"
#include "render/PictureGeometry.h"
#include "render/ScaledSprites.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TileCellTable.h"
#include "session/EditorState.h"
#include "support/EditorInFolder.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// The pixel in the middle of level cell (column, row) of the picture at 6 pixels a cell: the
// level stands at (60, 50).
QPoint WholeLevelCell(int column, int row) {
    return {60 + 6 * column + 3, 50 + 6 * row + 3};
}

// The same at a zoom that shows part of the level while the view is on (45, 45), whose cell's
// corner is at (300, 290).
QPoint CellAround(int side, int column, int row) {
    return {300 + side * (column - 45) + side / 2, 290 + side * (row - 45) + side / 2};
}

// The cell under pixel at of the picture as the editor state places it now.
QPoint CellUnder(QPoint at) {
    int row = -1;
    int column = -1;
    PictureGeometry(editorState.zoom, editorState.view).ViewportCellAt(at.x(), at.y(), row, column);
    return {column, row};
}

// Cells of many pictures around the cursor's start, none like its neighbours, so that a picture
// moved by whole cells shows.
void FillAroundTheStart() {
    const char codes[] = "0123456789ABCEFGIKLMORTUVXYZadeimoqrstuwy";
    for (int row = 20; row < 70; ++row) {
        for (int column = 20; column < 70; ++column) {
            CellAt(0, row, column).tile =
                static_cast<std::uint8_t>(codes[(row * 7 + column * 3) % (sizeof codes - 1)]);
        }
    }
}

// The pixels of cell (column, row) while the view is on (45, 45).
QRect CellPixelsAround(int side, int column, int row) {
    return {300 + side * (column - 45), 290 + side * (row - 45), side, side};
}

// Whether the two frames agree on every pixel of area but those in leftOut.
bool SamePixels(const QImage& one, const QImage& other, const QRect& area,
                const QList<QRect>& leftOut) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool skipped =
                std::any_of(leftOut.begin(), leftOut.end(),
                            [x, y](const QRect& out) { return out.contains(x, y); });
            if (!skipped && one.pixel(x, y) != other.pixel(x, y)) {
                qWarning("pixel %d,%d differs", x, y);
                return false;
            }
        }
    }
    return true;
}

// A turn of the wheel over the picture, by angle eighths of a degree.
void Wheel(QWidget* picture, QPoint at, int angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, picture->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(picture, &event);
}

}  // namespace

Q_DECLARE_METATYPE(PictureZoom)

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    // The keys, through the window's real filter: each press one step, out to the whole level
    // and no further, in to 60 pixels a cell and no further.
    void zoomKeys_data() {
        QTest::addColumn<PictureZoom>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<PictureZoom>("to");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
        QTest::newRow("Ctrl+minus")
            << PictureZoom::Full << int(Qt::Key_Minus) << ctrl << PictureZoom::Half;
        QTest::newRow("Ctrl+minus from 30")
            << PictureZoom::Half << int(Qt::Key_Minus) << ctrl << PictureZoom::Quarter;
        QTest::newRow("Ctrl+minus from 15")
            << PictureZoom::Quarter << int(Qt::Key_Minus) << ctrl << PictureZoom::Tenth;
        QTest::newRow("Ctrl+minus at the whole level")
            << PictureZoom::Tenth << int(Qt::Key_Minus) << ctrl << PictureZoom::Tenth;
        QTest::newRow("Ctrl+plus, Shift held as most layouts need")
            << PictureZoom::Tenth << int(Qt::Key_Plus) << ctrlShift << PictureZoom::Quarter;
        QTest::newRow("Ctrl+=") << PictureZoom::Half << int(Qt::Key_Equal) << ctrl
                                << PictureZoom::Full;
        QTest::newRow("Ctrl+= at 60 pixels")
            << PictureZoom::Full << int(Qt::Key_Equal) << ctrl << PictureZoom::Full;
        QTest::newRow("Ctrl+0") << PictureZoom::Tenth << int(Qt::Key_0) << ctrl
                                << PictureZoom::Full;
        QTest::newRow("keypad minus")
            << PictureZoom::Full << int(Qt::Key_Minus) << keypad << PictureZoom::Half;
        QTest::newRow("keypad plus")
            << PictureZoom::Half << int(Qt::Key_Plus) << keypad << PictureZoom::Full;
        QTest::newRow("minus without Ctrl") << PictureZoom::Full << int(Qt::Key_Minus)
                                            << Qt::KeyboardModifiers() << PictureZoom::Full;
        QTest::newRow("Ctrl+Shift+minus")
            << PictureZoom::Full << int(Qt::Key_Underscore) << ctrlShift << PictureZoom::Full;
        QTest::newRow("Ctrl+Alt+minus") << PictureZoom::Full << int(Qt::Key_Minus)
                                        << (ctrl | Qt::AltModifier) << PictureZoom::Full;
    }

    void zoomKeys() {
        QFETCH(PictureZoom, from);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        editorState.zoom = from;
        QList<PictureZoom> remembered;
        connect(&window, &TFGame::ZoomChanged, this,
                [&remembered](PictureZoom zoom) { remembered << zoom; });

        QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);

        QTEST(editorState.zoom, "to");
        // Told to the settings when it changed; no level changed, and it is no undo step.
        QCOMPARE(remembered.size(), editorState.zoom != from ? 1 : 0);
        QVERIFY(!window.History().CanUndo());
        QCOMPARE(CellAt(0, 45, 45), kResetCell);
    }

    // The frame at each zoom: the level's corner cells where the zoom puts them, the map over
    // the picture only while it shows part of the level (Ctrl+H shows it over the whole level
    // too), the status line saying the zoom.
    void eachZoomShowsWhereItPutsTheCells() {
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A blue-arrow "G" at the level's bottom-right cell, far from the cursor.
        CellAt(0, 89, 89).tile = 'G';
        const QPoint corner = WholeLevelCell(89, 89);
        editor.Tick();
        QVERIFY(window.Status->Shown().place.contains(QStringLiteral("масштаб 1:1")));
        const QRgb terracotta = window.GameBox->ShownFrame().pixel(corner);
        const QRgb silver = qRgb(0xC0, 0xC0, 0xC0);
        QCOMPARE(window.GameBox->ShownFrame().pixel(600, 100), silver);

        for (const auto& [key, ratio] : {std::pair{Qt::Key_Minus, 2}, {Qt::Key_Minus, 4}}) {
            QTest::keyClick(window.windowHandle(), key, Qt::ControlModifier);
            editor.Tick();
            QVERIFY2(
                window.Status->Shown().place.contains(QStringLiteral("масштаб 1:%1").arg(ratio)),
                qPrintable(window.Status->Shown().place));
            QCOMPARE(window.GameBox->ShownFrame().pixel(600, 100), silver);
        }
        QTest::keyClick(window.windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
        editor.Tick();
        QVERIFY(window.Status->Shown().place.contains(QStringLiteral("масштаб 1:10")));
        // The level whole, the map hidden: the corner cell shows its tile made small.
        PixelBitmap atlas;
        QVERIFY(LoadSpriteAtlas(atlas));
        SpriteSet sprites;
        PrepareSprites(sprites, atlas.Canvas());
        const ScaledSpriteSet& small = *SpritesAtZoom(sprites, PictureZoom::Tenth);
        const PixelRect arrow = small.Scaled(*TileCellTable::Lookup('G'));
        const QImage frame = window.GameBox->ShownFrame();
        QVERIFY(frame.pixel(corner) != terracotta);
        QCOMPARE(frame.pixel(corner), QRgb(small.atlas.Scanline(arrow.top + 3)[arrow.left + 3]));
        QVERIFY(frame.pixel(600, 100) != silver);
        QCOMPARE(frame.pixel(30, 300), qRgb(0, 0, 0));  // beside the level
        QTest::keyClick(window.windowHandle(), Qt::Key_H, Qt::ControlModifier);
        editor.Tick();
        QCOMPARE(window.GameBox->ShownFrame().pixel(600, 100), silver);
        QTest::keyClick(window.windowHandle(), Qt::Key_H, Qt::ControlModifier);
        editor.Tick();
        QVERIFY(window.GameBox->ShownFrame().pixel(600, 100) != silver);
        // Back at 60 pixels the map shows as it did there.
        QTest::keyClick(window.windowHandle(), Qt::Key_0, Qt::ControlModifier);
        editor.Tick();
        QCOMPARE(window.GameBox->ShownFrame().pixel(600, 100), silver);
        QVERIFY(window.Status->Shown().place.contains(QStringLiteral("масштаб 1:1")));
    }

    // At 6 pixels a cell the picture is the whole level, standing still: a press takes the cell
    // under the pointer (the cursor as near as it may go), a Shift+drag selects the cells under
    // the pointer, the border rows too, and a press beside the level does nothing.
    void theMouseTakesTheCellUnderItAtTheWholeLevel() {
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* picture = window.GameBox;
        editorState.zoom = PictureZoom::Tenth;

        QTest::mouseClick(picture, Qt::LeftButton, {}, WholeLevelCell(20, 60));
        QCOMPARE(editorState.cursorX, 20);
        QCOMPARE(editorState.cursorY, 60);
        QTest::mouseClick(picture, Qt::LeftButton, {}, WholeLevelCell(2, 88));
        QCOMPARE(editorState.cursorX, kCursorMinX);
        QCOMPARE(editorState.cursorY, kCursorMaxY);

        QTest::mousePress(picture, Qt::LeftButton, Qt::ShiftModifier, WholeLevelCell(3, 1));
        QTest::mouseMove(picture, WholeLevelCell(30, 12));
        QTest::mouseMove(picture, WholeLevelCell(25, 10));
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::ShiftModifier, WholeLevelCell(25, 10));
        QCOMPARE(editorState.selection.Bounds(), (CellRect{3, 1, 23, 10}));
        QCOMPARE(editorState.cursorX, 25);
        QCOMPARE(editorState.cursorY, 10);
        // A drag beside the level takes the nearest cell of its edge.
        QTest::mousePress(picture, Qt::LeftButton, Qt::ShiftModifier, WholeLevelCell(80, 80));
        QTest::mouseMove(picture, QPoint(790, 595));
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::ShiftModifier, QPoint(790, 595));
        QCOMPARE(editorState.selection.Bounds(), (CellRect{80, 80, 10, 10}));

        const int column = editorState.cursorX;
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(30, 300));
        QCOMPARE(editorState.cursorX, column);
        QVERIFY(!editorState.selection.IsEmpty());
    }

    // While the picture shows part of the level, a press moves the cursor to the cell under the
    // pointer at the zoom shown.
    void aPressTakesTheCellUnderThePointerAtEachZoom_data() {
        QTest::addColumn<PictureZoom>("zoom");
        QTest::newRow("30") << PictureZoom::Half;
        QTest::newRow("15") << PictureZoom::Quarter;
    }

    void aPressTakesTheCellUnderThePointerAtEachZoom() {
        QFETCH(PictureZoom, zoom);
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        editorState.zoom = zoom;
        QTest::mouseClick(window.GameBox, Qt::LeftButton, {}, CellAround(CellPixels(zoom), 38, 51));
        QCOMPARE(editorState.cursorX, 38);
        QCOMPARE(editorState.cursorY, 51);
    }

    // A zoom under a drag ends the drag: its cells were the old zoom's, and going on with them
    // would move the cursor by cells the picture no longer shows.
    void aZoomUnderADragEndsTheDrag() {
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* picture = window.GameBox;
        const QPoint pressed = CellAround(60, 47, 45);
        QTest::mousePress(picture, Qt::LeftButton, {}, pressed);
        QCOMPARE(editorState.cursorX, 47);

        Wheel(picture, pressed, -120, Qt::ControlModifier);
        QCOMPARE(editorState.zoom, PictureZoom::Half);
        const QPoint cursor(editorState.cursorX, editorState.cursorY);
        QTest::mouseMove(picture, pressed + QPoint(3 * 60, 0));

        QCOMPARE(QPoint(editorState.cursorX, editorState.cursorY), cursor);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, pressed + QPoint(3 * 60, 0));
    }

    // The wheel with Ctrl held zooms around the cell under the pointer, which stays under it;
    // small turns add up to a step; without Ctrl the wheel does nothing.
    void theWheelWithCtrlZoomsAroundThePointersCell() {
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* picture = window.GameBox;
        // The cell two right of the cursor and one above, at 60 pixels a cell.
        const QPoint at(300 + 2 * 60 + 10, 290 - 60 + 10);

        Wheel(picture, at, -120, Qt::NoModifier);
        QCOMPARE(editorState.zoom, PictureZoom::Full);
        Wheel(picture, at, -60, Qt::ControlModifier);
        QCOMPARE(editorState.zoom, PictureZoom::Full);
        Wheel(picture, at, -60, Qt::ControlModifier);
        QCOMPARE(editorState.zoom, PictureZoom::Half);
        // Pixel (430, 240) lies in cell (47, 44) still: at 30 pixels it is 4 cells right of the
        // view's and 2 above. The cursor, still in the view, stays on its cell.
        QCOMPARE(CellUnder(at), QPoint(47, 44));
        QCOMPARE(editorState.view, (PictureView{43, 46}));
        QCOMPARE(editorState.cursorX, 45);
        QCOMPARE(editorState.cursorY, 45);
        QVERIFY(window.Status->Shown().place.contains(QStringLiteral("масштаб 1:2")));

        Wheel(picture, at, -240, Qt::ControlModifier);
        QCOMPARE(editorState.zoom, PictureZoom::Tenth);
        Wheel(picture, WholeLevelCell(70, 20), 120, Qt::ControlModifier);
        QCOMPARE(editorState.zoom, PictureZoom::Quarter);
        QCOMPARE(CellUnder(WholeLevelCell(70, 20)), QPoint(70, 20));
        // The view (58, 28) shows rows 12..47: the cursor came up to the margin's last row.
        QCOMPARE(editorState.view, (PictureView{58, 28}));
        QCOMPARE(editorState.cursorX, 45);
        QCOMPARE(editorState.cursorY, 44);
        editor.Tick();
        QCOMPARE(editorState.view, (PictureView{58, 28}));
        QVERIFY(!window.History().CanUndo());
    }

    // Where the picture stands still, a click takes the cell under the pointer and the picture
    // stays where it was: around the cell clicked the pixels are those shown before, but for the
    // cursor frame, gone from the old cursor's cell to the one clicked. At 60 pixels a cell,
    // unless the designer keeps the picture still there, it centres the cell clicked as ever.
    void aClickLeavesThePictureWhereItWas_data() {
        QTest::addColumn<PictureZoom>("zoom");
        QTest::addColumn<bool>("stillAtEveryZoom");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("standsStill");
        QTest::newRow("15 px, 5 cells right and down")
            << PictureZoom::Quarter << false << 50 << 50 << true;
        QTest::newRow("15 px, 5 cells left and up")
            << PictureZoom::Quarter << false << 40 << 40 << true;
        QTest::newRow("30 px, 5 cells right and up")
            << PictureZoom::Half << false << 50 << 40 << true;
        QTest::newRow("60 px, still at every zoom")
            << PictureZoom::Full << true << 47 << 46 << true;
        QTest::newRow("60 px, the clicked cell centred")
            << PictureZoom::Full << false << 47 << 46 << false;
    }

    void aClickLeavesThePictureWhereItWas() {
        QFETCH(PictureZoom, zoom);
        QFETCH(bool, stillAtEveryZoom);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(bool, standsStill);
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FillAroundTheStart();
        editorState.zoom = zoom;
        editorState.stillViewAtEveryZoom = stillAtEveryZoom;
        editor.Tick();
        const QImage before = window.GameBox->ShownFrame();
        const int side = CellPixels(zoom);
        const QPoint at = CellAround(side, column, row);

        QTest::mouseClick(window.GameBox, Qt::LeftButton, {}, at);
        editor.Tick();

        const QImage after = window.GameBox->ShownFrame();
        QCOMPARE(editorState.cursorX, column);
        QCOMPARE(editorState.cursorY, row);
        if (!standsStill) {
            QCOMPARE(editorState.view, (PictureView{column, row}));
            QCOMPARE(CellUnder(QPoint(300, 290)), QPoint(column, row));
            return;
        }
        QCOMPARE(editorState.view, (PictureView{45, 45}));
        QCOMPARE(CellUnder(at), QPoint(column, row));
        const QRect clicked = CellPixelsAround(side, column, row);
        const QRect around = clicked.adjusted(-5 * side, -5 * side, 5 * side, 5 * side)
                                 .intersected({0, 50, 660, 540});
        const QRect map(520, 5, 270, 270);
        QVERIFY(SamePixels(before, after, around, {clicked, CellPixelsAround(side, 45, 45), map}));
        // The cursor frame is drawn on the cell clicked.
        QVERIFY(!SamePixels(before, after, clicked, {}));
    }

    // A drag into the margin at 15 pixels a cell scrolls the picture a cell at a time with the
    // cursor; held still, the pointer leaves the cursor where it is, however many ticks pass: the
    // drag counts the cells passed since the press, not those under the pointer now.
    void aDragIntoTheMarginDoesNotRunAway() {
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* picture = window.GameBox;
        editorState.zoom = PictureZoom::Quarter;
        editor.Tick();

        QTest::mousePress(picture, Qt::LeftButton, {}, CellAround(15, 63, 50));
        editor.Tick();
        QCOMPARE(editorState.view, (PictureView{45, 45}));
        QTest::mouseMove(picture, CellAround(15, 66, 50));
        for (int tick = 0; tick < 4; ++tick) {
            editor.Tick();
            QCOMPARE(editorState.cursorX, 66);
            QCOMPARE(editorState.view, (PictureView{46, 45}));
        }
        QTest::mouseMove(picture, CellAround(15, 67, 50));
        editor.Tick();
        QCOMPARE(editorState.cursorX, 67);
        QCOMPARE(editorState.view, (PictureView{47, 45}));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, CellAround(15, 67, 50));
        editor.Tick();
        QCOMPARE(editorState.cursorX, 67);
        QCOMPARE(editorState.view, (PictureView{47, 45}));
    }

    // The arrows at 15 pixels a cell move the cursor under a still picture until it is three
    // cells from the viewport's edge; from there each step scrolls the picture a cell.
    void theArrowsScrollOnlyAtTheMargin() {
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        editorState.zoom = PictureZoom::Quarter;
        editor.Tick();
        // The view (45, 45) shows rows 29..64; the cursor moves freely down to row 61.
        for (int row = 46; row <= 61; ++row) {
            editor.Stroke({VK_DOWN});
            QCOMPARE(editorState.cursorY, row);
            QCOMPARE(editorState.view, (PictureView{45, 45}));
        }
        editor.Stroke({VK_DOWN});
        QCOMPARE(editorState.cursorY, 62);
        QCOMPARE(editorState.view, (PictureView{45, 46}));
        editor.Stroke({VK_UP});
        QCOMPARE(editorState.cursorY, 61);
        QCOMPARE(editorState.view, (PictureView{45, 46}));
    }

    // The zoom keys keep the cell in the picture's middle there, and the cursor in view: zoomed in
    // from 15 to 30 pixels a cell, a cursor 17 cells right of the middle would be past the edge,
    // so the picture scrolls to keep it 3 cells in; at 60 pixels it is in the middle again.
    void theZoomKeysKeepTheCursorInView() {
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        editorState.zoom = PictureZoom::Quarter;
        editorState.cursorX = 62;
        editorState.cursorY = 50;
        editor.Tick();
        QCOMPARE(editorState.view, (PictureView{45, 45}));

        QTest::keyClick(window.windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(editorState.zoom, PictureZoom::Half);
        QCOMPARE(editorState.view, (PictureView{54, 45}));
        QTest::keyClick(window.windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(editorState.view, (PictureView{54, 45}));
        QTest::keyClick(window.windowHandle(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(editorState.zoom, PictureZoom::Full);
        QCOMPARE(editorState.view, (PictureView{62, 50}));
        QCOMPARE(editorState.cursorX, 62);
    }

    // A press held on the map's place while the map is hidden is a press in the picture: the
    // tick's jump to the map's cell does not take the cursor away from the cell pressed.
    void aHiddenMapMovesNothing() {
        EditorInTemporaryFolder editor;
        TFGame& window = *editor.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        editorState.zoom = PictureZoom::Tenth;              // where the map hides itself
        const QPoint onMapsPlace = WholeLevelCell(81, 20);  // (549, 173), the map's cell (9, 56)
        QTest::mousePress(window.GameBox, Qt::LeftButton, {}, onMapsPlace);
        editor.Tick();
        QTest::mouseRelease(window.GameBox, Qt::LeftButton, {}, onMapsPlace);
        QCOMPARE(editorState.cursorX, 81);
        QCOMPARE(editorState.cursorY, 20);
    }

    // The settings file: the zoom read back as written; nothing, or what is no zoom of the
    // editor, reads as 60 pixels a cell.
    void theSettingsKeepTheZoom_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<PictureZoom>("zoom");
        QTest::newRow("no file") << QByteArray() << PictureZoom::Full;
        QTest::newRow("15 pixels")
            << QByteArray("[picture]\ncellPixels=15\n") << PictureZoom::Quarter;
        QTest::newRow("6 pixels") << QByteArray("[picture]\ncellPixels=6\n") << PictureZoom::Tenth;
        QTest::newRow("no zoom step")
            << QByteArray("[picture]\ncellPixels=20\n") << PictureZoom::Full;
        QTest::newRow("zero") << QByteArray("[picture]\ncellPixels=0\n") << PictureZoom::Full;
        QTest::newRow("not a number")
            << QByteArray("[picture]\ncellPixels=six\n") << PictureZoom::Full;
        QTest::newRow("past any int")
            << QByteArray("[picture]\ncellPixels=4294967302\n") << PictureZoom::Full;
        QTest::newRow("not an ini file") << QByteArray("\x00\xff[[=\n", 6) << PictureZoom::Full;
    }

    void theSettingsKeepTheZoom() {
        QFETCH(QByteArray, file);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("editor.conf"));
        if (!file.isNull()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QTEST(EditorSettings(path).Zoom(), "zoom");
        for (const PictureZoom zoom : kZoomSteps) {
            EditorSettings(path).SetZoom(zoom);
            QCOMPARE(EditorSettings(path).Zoom(), zoom);
        }
    }

    // The still view at every zoom is the designer's to turn on in the file; anything but
    // "true" leaves it off, and writing the zoom leaves it as it is.
    void theSettingsSayWhetherThePictureStandsStillAtEveryZoom_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("still");
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("not said") << QByteArray("[picture]\ncellPixels=15\n") << false;
        QTest::newRow("true") << QByteArray("[picture]\nstillViewAtEveryZoom=true\n") << true;
        QTest::newRow("True, as a person may write it")
            << QByteArray("[picture]\nstillViewAtEveryZoom=True\n") << true;
        QTest::newRow("false") << QByteArray("[picture]\nstillViewAtEveryZoom=false\n") << false;
        QTest::newRow("not a boolean")
            << QByteArray("[picture]\nstillViewAtEveryZoom=sometimes\n") << false;
        QTest::newRow("in another group")
            << QByteArray("[General]\nstillViewAtEveryZoom=true\n") << false;
    }

    void theSettingsSayWhetherThePictureStandsStillAtEveryZoom() {
        QFETCH(QByteArray, file);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("editor.conf"));
        if (!file.isNull()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        QTEST(EditorSettings(path).StillViewAtEveryZoom(), "still");
        EditorSettings(path).SetZoom(PictureZoom::Half);
        QTEST(EditorSettings(path).StillViewAtEveryZoom(), "still");
    }
};

GUI_QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
