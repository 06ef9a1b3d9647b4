#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/FramePaintBox.h"
#include "app/StatusLine.h"
#include "app/StatusText.h"
#include "app/TFGame.h"
#include "exchange/RegionFormats.h"
#include "level/LevelStore.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/TCSpinEdit.h"
#include "regions/RegionEdits.h"
#include "render/FrameComposition.h"
#include "session/EditorState.h"
#include "support/EditorInFolder.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// The editor window in a folder of its own.
struct EditorWindow : EditorInTemporaryFolder {
    using EditorInTemporaryFolder::EditorInTemporaryFolder;

    void Chord(EditorChord chord) { window->ChordPressed(chord); }
    QString Place() const { return window->Status->Shown().place; }
    QString Regions() const { return window->Status->Shown().regions; }
    QString Session() const { return window->Status->Shown().session; }
};

// The rectangle of columns 40..44, rows 40..42 of level 1, with the cursor inside it.
const CellRect kSelected{40, 40, 5, 3};

void SelectFiveByThree() {
    editorState.selection = CellSelection::Rect(kSelected);
    editorState.cursorX = 42;
    editorState.cursorY = 41;
}

// Whether every cell of rect on level 0 passes check, and every cell around it keeps the reset
// cell.
template <typename Check>
bool OnlyRectHolds(CellRect rect, Check check) {
    for (int row = rect.row - 1; row <= rect.Bottom(); ++row) {
        for (int column = rect.column - 1; column <= rect.Right(); ++column) {
            const LevelCell& cell = CellAt(0, row, column);
            const bool ok = rect.Contains(row, column) ? check(cell) : cell == kResetCell;
            if (!ok) {
                return false;
            }
        }
    }
    return true;
}

// A 12 x 8 room at columns 20..31, rows 30..37 of level: bricks round a floor of "0", two
// enemies with their own speeds and directions, a bonus, a platform mark, and a speed left
// behind in a cell without an enemy (a value no picture shows).
void BuildRoom(int level) {
    for (int row = 30; row < 38; ++row) {
        for (int column = 20; column < 32; ++column) {
            const bool wall = row == 30 || row == 37 || column == 20 || column == 31;
            CellAt(level, row, column).tile = wall ? 'S' : '0';
        }
    }
    CellAt(level, 35, 23) = {'0', 2, true, 3, 0, false, false};
    CellAt(level, 35, 27) = {'0', 5, false, 4, 0, false, false};
    CellAt(level, 32, 25) = {'0', 0, false, 1, 3, false, false};
    CellAt(level, 36, 22) = {'0', 0, false, 1, 0, true, false};
    CellAt(level, 33, 29) = {'0', 0, true, 4, 0, false, false};
    levelStore.enemyCount[level] += 2;
    levelStore.bonusCount[level] += 1;
    levelStore.platformCount[level] += 1;
}

// Cells and counters alike (a byte comparison would see the padding of the cells).
bool SameStore(const LevelStore& a, const LevelStore& b) {
    for (int level = 0; level < kLevelCount; ++level) {
        if (a.platformCount[level] != b.platformCount[level] ||
            a.bonusCount[level] != b.bonusCount[level] ||
            a.enemyCount[level] != b.enemyCount[level]) {
            return false;
        }
        for (int row = 0; row < kGridSize; ++row) {
            for (int column = 0; column < kGridSize; ++column) {
                if (a.cells[level][row][column] != b.cells[level][row][column]) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool SameCells(int levelA, int rowA, int columnA, int levelB, int rowB, int columnB, int width,
               int height) {
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (CellAt(levelA, rowA + row, columnA + column) !=
                CellAt(levelB, rowB + row, columnB + column)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Q_DECLARE_METATYPE(LevelCell)

class RegionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QGuiApplication::clipboard()->clear(); }
    void init() { QGuiApplication::clipboard()->clear(); }

    void keysActOnEverySelectedCell_data();
    void keysActOnEverySelectedCell();
    void aMarkKeyClearsWhenTheCursorCellHasTheMark();
    void aMarkKeyHeldOverTheSelectionChangesItOnce();
    void aPaletteKeyWithTheCursorOutsideTheSelectionIsUndoneWhole_data();
    void aPaletteKeyWithTheCursorOutsideTheSelectionIsUndoneWhole();
    void marksPastTheLimitAreRefusedWhole();
    void shiftArrowsSelectAndAPlainArrowEnds();
    void chordsActWithASpinEditFocused();
    void ctrlFThenATileKeySelectsThatKeysCode();
    void chordsAndUndoKeysAreTheBoxsWhileOneIsUp();
    void eachRegionChangeIsOneUndoStep_data();
    void eachRegionChangeIsOneUndoStep();
    void aRoomCopiedToAnotherLevelCarriesEverything();
    void aWholeLevelPastedWhereItWasCopiedFrom();
    void pasteAtTheEdgeSaysWhatFellOutside();
    void clipboardBetweenTwoWindows();
    void textOnTheClipboard_data();
    void textOnTheClipboard();
    void anotherProgramsRegionIsFetchedOnlyWhenPasted();
    void textTooLongForARegionIsRefusedBeforeItIsConverted();
    void aPressAndDragInThePictureMoveTheCursor();
    void shiftDragOnTheMapSelectsAnyCell();
    void statusTexts_data();
    void statusTexts();
};

void RegionTest::keysActOnEverySelectedCell_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<LevelCell>("expected");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<int>("platforms");
    QTest::addColumn<int>("bonuses");
    QTest::addColumn<int>("enemies");

    const LevelCell reset = kResetCell;
    auto with = [reset](auto change) {
        LevelCell cell = reset;
        change(cell);
        return cell;
    };
    QTest::newRow("S") << int('S') << reset << 0 << 0 << 0 << 0;
    QTest::newRow("D") << int('D') << with([](LevelCell& c) { c.tile = 's'; }) << 0 << 0 << 0 << 0;
    QTest::newRow("E") << int('E') << with([](LevelCell& c) { c.tile = 'E'; }) << 0 << 0 << 0 << 0;
    QTest::newRow("7") << int('7') << with([](LevelCell& c) { c.tile = 'd'; }) << 0 << 0 << 0 << 0;
    QTest::newRow("palette T") << int('T') << with([](LevelCell& c) { c.tile = '2'; }) << 1 << 0
                               << 0 << 0;
    QTest::newRow("palette K") << int('K') << with([](LevelCell& c) { c.tile = 'u'; }) << 1 << 0
                               << 0 << 0;
    QTest::newRow("G") << int('G') << with([](LevelCell& c) { c.babyMark = true; }) << 1 << 0 << 0
                       << 0;
    QTest::newRow("P") << int('P') << with([](LevelCell& c) { c.platformMark = true; }) << 1 << 15
                       << 0 << 0;
    QTest::newRow("Q") << int('Q') << with([](LevelCell& c) { c.bonusKind = 1; }) << 1 << 0 << 15
                       << 0;
    QTest::newRow("W") << int('W') << with([](LevelCell& c) { c.enemyKind = 1; }) << 1 << 0 << 0
                       << 15;
}

void RegionTest::keysActOnEverySelectedCell() {
    QFETCH(int, key);
    QFETCH(LevelCell, expected);
    QFETCH(int, sounds);
    EditorWindow editor;
    SelectFiveByThree();
    // Every selected cell starts as something the tile keys change.
    for (int row = kSelected.row; row < kSelected.Bottom(); ++row) {
        for (int column = kSelected.column; column < kSelected.Right(); ++column) {
            CellAt(0, row, column).tile = key == 'S' ? 'X' : 'S';
        }
    }

    editor.Stroke({key});

    QVERIFY(OnlyRectHolds(kSelected, [&](const LevelCell& cell) { return cell == expected; }));
    QCOMPARE(editor.sound.played.size(), sounds);
    QTEST(levelStore.platformCount[0], "platforms");
    QTEST(levelStore.bonusCount[0], "bonuses");
    QTEST(levelStore.enemyCount[0], "enemies");
}

void RegionTest::aMarkKeyClearsWhenTheCursorCellHasTheMark() {
    EditorWindow editor;
    SelectFiveByThree();
    CellAt(0, 41, 42).platformMark = true;  // the cursor's cell
    CellAt(0, 40, 40).platformMark = true;
    levelStore.platformCount[0] = 2;

    editor.Stroke({'P'});

    QVERIFY(OnlyRectHolds(kSelected, [](const LevelCell& cell) { return !cell.platformMark; }));
    QCOMPARE(levelStore.platformCount[0], 0);
}

// One press, one change: P held over many ticks sets the marks and does not clear them again.
void RegionTest::aMarkKeyHeldOverTheSelectionChangesItOnce() {
    EditorWindow editor;
    SelectFiveByThree();

    editor.keys.Press('P');
    for (int tick = 0; tick < 5; ++tick) {
        editor.Tick();
    }
    editor.keys.Release('P');
    editor.Tick();

    QVERIFY(OnlyRectHolds(kSelected, [](const LevelCell& cell) { return cell.platformMark; }));
    QCOMPARE(levelStore.platformCount[0], 15);
    QCOMPARE(editor.sound.played.size(), 1);
    QCOMPARE(editor.window->History().StepCount(), 1u);
}

void RegionTest::aPaletteKeyWithTheCursorOutsideTheSelectionIsUndoneWhole_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("above and left of it") << 30 << 35;
    QTest::newRow("below and right of it") << 60 << 50;
}

// A selection made on the map leaves the cursor where it was, outside the selection's bounds.
void RegionTest::aPaletteKeyWithTheCursorOutsideTheSelectionIsUndoneWhole() {
    QFETCH(int, column);
    QFETCH(int, row);
    EditorWindow editor;
    editorState.selection = CellSelection::Rect(kSelected);
    editorState.cursorX = column;
    editorState.cursorY = row;

    editor.Stroke({'T'});
    QCOMPARE(CellAt(0, row, column).tile, std::uint8_t('2'));
    QVERIFY(OnlyRectHolds(kSelected, [](const LevelCell& cell) { return cell.tile == '2'; }));
    editor.window->UndoStep();

    QCOMPARE(CellAt(0, row, column).tile, kResetCell.tile);
    QVERIFY(OnlyRectHolds(kSelected, [](const LevelCell& cell) { return cell == kResetCell; }));
    QVERIFY(!editor.window->History().CanUndo());
}

void RegionTest::marksPastTheLimitAreRefusedWhole() {
    EditorWindow editor;
    SelectFiveByThree();
    levelStore.platformCount[0] = 190;  // 15 more would make 205

    editor.keys.Press('P');
    editor.keys.Press('W');
    editor.Tick();

    QVERIFY(OnlyRectHolds(kSelected, [](const LevelCell& cell) { return cell == kResetCell; }));
    QCOMPARE(levelStore.platformCount[0], 190);
    // The tick stopped at P: W, pressed after it, did nothing yet, and nothing sounded.
    QCOMPARE(levelStore.enemyCount[0], 0);
    QVERIFY(editor.sound.played.isEmpty());
    QVERIFY2(editor.Session().contains(QStringLiteral("платформ на уровне стало бы больше 200")),
             qPrintable(editor.Session()));
    QVERIFY(!editor.window->History().CanUndo());

    // W's press acts at the next tick; the platforms stay refused.
    editor.keys.Release('P');
    editor.keys.Release('W');
    editor.Tick();
    editor.Tick();
    QVERIFY(OnlyRectHolds(kSelected, [](const LevelCell& cell) {
        return !cell.platformMark && cell.enemyKind == kFirstEnemyKind;
    }));
    QCOMPARE(levelStore.platformCount[0], 190);
    QCOMPARE(levelStore.enemyCount[0], 15);
}

void RegionTest::shiftArrowsSelectAndAPlainArrowEnds() {
    EditorWindow editor;
    editor.keys.Press(VK_SHIFT);
    for (int step = 0; step < 3; ++step) {
        editor.Stroke({VK_RIGHT});
    }
    editor.Stroke({VK_DOWN});
    QCOMPARE(editorState.selection.Bounds(), (CellRect{45, 45, 4, 2}));
    QVERIFY(editorState.selection.IsRectangle());
    // Back over the anchor: the rectangle turns round it.
    for (int step = 0; step < 5; ++step) {
        editor.Stroke({VK_LEFT});
    }
    QCOMPARE(editorState.selection.Bounds(), (CellRect{43, 45, 3, 2}));
    editor.keys.Release(VK_SHIFT);

    editor.Stroke({VK_UP});

    QVERIFY(editorState.selection.IsEmpty());
    QCOMPARE(editorState.cursorY, 45);
}

void RegionTest::chordsActWithASpinEditFocused() {
    WithRealKeys<EditorWindow> real;
    EditorWindow& editor = real.editor;
    TFGame& window = *editor.window;
    QVERIFY(real.ShowWithKeyboard());
    window.CSpinEdit1->SetValue(5);
    window.CSpinEdit1->setFocus();
    QTRY_VERIFY(window.CSpinEdit1->hasFocus());
    QWindow* at = window.windowHandle();
    // A strip of "0" through the cursor, and one "0" apart from it.
    for (int column = 44; column <= 47; ++column) {
        CellAt(0, 45, column).tile = '0';
    }
    CellAt(0, 10, 10).tile = '0';

    QTest::keyClick(at, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(editorState.selection.Count(), 4);
    QTest::keyClick(at, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(editorState.selection.Count(), 5);
    QTest::keyClick(at, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editorState.selection.Count(), kGridSize * kGridSize);
    QTest::keyClick(at, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(editorState.selection.IsEmpty());

    // Shift with an arrow, held through ticks as the real filter sees them.
    QTest::keyPress(at, Qt::Key_Shift);
    QTest::keyPress(at, Qt::Key_Right, Qt::ShiftModifier);
    editor.Tick();
    QTest::keyRelease(at, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyRelease(at, Qt::Key_Shift);
    editor.Tick();
    QCOMPARE(editorState.selection.Bounds(), (CellRect{45, 45, 2, 1}));
    QTest::keyClick(at, Qt::Key_Delete);
    QCOMPARE(CellAt(0, 45, 45).tile, kResetCell.tile);
    QCOMPARE(CellAt(0, 45, 46).tile, kResetCell.tile);
    QCOMPARE(CellAt(0, 45, 47).tile, std::uint8_t('0'));

    QTest::keyClick(at, Qt::Key_PageDown);
    QCOMPARE(editorState.currentLevel, 1);
    QVERIFY(editorState.selection.IsEmpty());  // a selection belongs to its level
    QTest::keyClick(at, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(editorState.currentLevel, 11);
    QTest::keyClick(at, Qt::Key_PageUp);
    QCOMPARE(editorState.currentLevel, 10);
    QTest::keyClick(at, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(at, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(editorState.currentLevel, 0);
    QTest::keyClick(at, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!editorState.showOverviewMap);
    QTest::keyClick(at, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(editorState.showOverviewMap);

    // The spin edit saw none of it.
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("5"));
    QVERIFY(window.CSpinEdit1->hasFocus());
}

void RegionTest::chordsAndUndoKeysAreTheBoxsWhileOneIsUp() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    editor.Stroke({'1'});  // a step to undo
    QDialog box(&window);  // as a message or a question is: modal
    box.setModal(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_VERIFY(QGuiApplication::modalWindow() != nullptr);

    for (const auto& [key, modifiers] :
         std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_PageDown, Qt::NoModifier},
             {Qt::Key_A, Qt::ControlModifier},
             {Qt::Key_Delete, Qt::NoModifier},
             {Qt::Key_Z, Qt::ControlModifier}}) {
        QTest::keyClick(box.windowHandle(), key, modifiers);
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    QCOMPARE(editorState.currentLevel, 0);
    QVERIFY(editorState.selection.IsEmpty());
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('0'));
}

void RegionTest::eachRegionChangeIsOneUndoStep_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("fill") << 0;
    QTest::newRow("Delete") << 1;
    QTest::newRow("cut") << 2;
    QTest::newRow("paste") << 3;
    QTest::newRow("paste where copied") << 4;
}

void RegionTest::eachRegionChangeIsOneUndoStep() {
    QFETCH(int, change);
    EditorWindow editor;
    BuildRoom(0);
    editorState.cursorX = 20;
    editorState.cursorY = 30;
    editor.Chord(EditorChord::SelectAll);
    editor.Chord(EditorChord::Copy);
    editor.window->UndoStep();  // nothing to undo yet: a copy changes no cell
    auto before = std::make_unique<LevelStore>(levelStore);
    // The room moved a little, so that a paste changes cells.
    editor.Chord(EditorChord::EndSelection);
    editorState.cursorX = 24;
    editorState.cursorY = 33;
    const LevelStore* untouched = before.get();
    switch (change) {
        case 0:
            editor.Chord(EditorChord::SelectAll);
            editor.Stroke({'1'});
            break;
        case 1:
            editor.Chord(EditorChord::SelectConnected);
            editor.Chord(EditorChord::Reset);
            break;
        case 2:
            editor.Chord(EditorChord::SelectAll);
            editor.Chord(EditorChord::Cut);
            break;
        case 3:
            editor.Chord(EditorChord::Paste);
            break;
        case 4:
            editorState.currentLevel = 57;
            editor.Chord(EditorChord::PasteAtOrigin);
            break;
    }
    QVERIFY(!SameStore(levelStore, *untouched));

    editor.window->UndoStep();

    QVERIFY(SameStore(levelStore, *untouched));
    QVERIFY(!editor.window->History().CanUndo());
}

void RegionTest::aRoomCopiedToAnotherLevelCarriesEverything() {
    EditorWindow editor;
    BuildRoom(2);
    editorState.currentLevel = 2;
    editorState.cursorX = 20;
    editorState.cursorY = 30;
    editor.keys.Press(VK_SHIFT);
    for (int step = 0; step < 11; ++step) {
        editor.Stroke({VK_RIGHT});
    }
    for (int step = 0; step < 7; ++step) {
        editor.Stroke({VK_DOWN});
    }
    editor.keys.Release(VK_SHIFT);
    editor.Chord(EditorChord::Copy);
    QVERIFY2(editor.Regions().contains(QStringLiteral("в буфере 12 × 8")),
             qPrintable(editor.Regions()));
    for (int step = 0; step < 5; ++step) {
        editor.Chord(EditorChord::TenLevelsOn);
    }
    for (int step = 0; step < 4; ++step) {
        editor.Chord(EditorChord::NextLevel);
    }
    QCOMPARE(editorState.currentLevel, 56);  // "57" on screen

    editor.Chord(EditorChord::PasteAtOrigin);

    QVERIFY(SameCells(2, 30, 20, 56, 30, 20, 12, 8));
    QCOMPARE(levelStore.enemyCount[56], 2);
    QCOMPARE(levelStore.bonusCount[56], 1);
    QCOMPARE(levelStore.platformCount[56], 1);
}

void RegionTest::aWholeLevelPastedWhereItWasCopiedFrom() {
    EditorWindow editor;
    BuildRoom(4);
    CellAt(4, 0, 0) = {'q', 7, true, -3, 9, true, true};  // the border too, values and all
    levelStore.platformCount[4] = 77;  // counters the cells do not account for follow the cells
    editorState.currentLevel = 4;
    editor.Chord(EditorChord::SelectAll);
    editor.Chord(EditorChord::Copy);
    editor.Chord(EditorChord::NextLevel);

    editor.Chord(EditorChord::PasteAtOrigin);

    QVERIFY(SameCells(4, 0, 0, 5, 0, 0, kGridSize, kGridSize));
    QCOMPARE(levelStore.enemyCount[5], 3);
    QCOMPARE(levelStore.bonusCount[5], 2);
    QCOMPARE(levelStore.platformCount[5], 2);
}

void RegionTest::pasteAtTheEdgeSaysWhatFellOutside() {
    EditorWindow editor;
    BuildRoom(0);
    editorState.cursorX = 20;
    editorState.cursorY = 30;
    editorState.selection = CellSelection::Rect({20, 30, 12, 8});
    editor.Chord(EditorChord::Copy);
    editor.Chord(EditorChord::EndSelection);
    editorState.cursorX = kCursorMaxX;  // 81: 9 columns fit
    editorState.cursorY = kCursorMaxY;  // 82: all 8 rows fit

    editor.Chord(EditorChord::Paste);

    QVERIFY(SameCells(0, 30, 20, 0, 82, 81, 9, 8));
    QVERIFY2(editor.Session().contains(QStringLiteral("за край уровня не вошло: 24 клетки")),
             qPrintable(editor.Session()));
    QCOMPARE(levelStore.enemyCount[0], 2 + 2);  // both enemies are in the part that fits
}

void RegionTest::clipboardBetweenTwoWindows() {
    EditorWindow first;
    BuildRoom(0);
    editorState.selection = CellSelection::Rect({20, 30, 12, 8});
    first.Chord(EditorChord::Copy);
    const Region copied = CopyRegion(levelStore, 0, {20, 30, 12, 8});
    ResetLevelStore();  // whatever pastes now comes from the clipboard alone

    EditorWindow second;
    QTRY_COMPARE(editorState.clipboardWidth, 12);
    QTRY_VERIFY2(second.Regions().contains(QStringLiteral("в буфере 12 × 8")),
                 qPrintable(second.Regions()));
    editorState.cursorX = 50;
    editorState.cursorY = 50;
    second.Chord(EditorChord::Paste);

    QCOMPARE(CopyRegion(levelStore, 0, {50, 50, 12, 8}).cells, copied.cells);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(QString::fromLatin1(kRegionMimeType)));
    QCOMPARE(data->text().toUtf8(), RegionText(copied));
}

void RegionTest::textOnTheClipboard_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pastes");
    QTest::addColumn<QString>("said");
    QTest::newRow("a region as text")
        << QStringLiteral(R"({"width": 2, "height": 1, "originColumn": 3, "originRow": 4,
                              "tiles": ["0X"],
                              "cells": [{"row": 0, "column": 1, "bonusKind": 0, "enemyKind": 3,
                                         "enemySpeed": 2, "enemyDirection": "right",
                                         "platformMark": false, "babyMark": false}]})")
        << true << QStringLiteral("Вставлено 2 × 1");
    QTest::newRow("other text") << QStringLiteral("a shopping list") << false
                                << QStringLiteral("текст в буфере обмена не область уровня");
    QTest::newRow("a short row")
        << QStringLiteral(R"({"width": 2, "height": 1, "originColumn": 3, "originRow": 4,
                              "tiles": ["0"], "cells": []})")
        << false << QStringLiteral("tiles[0]");
}

void RegionTest::textOnTheClipboard() {
    QFETCH(QString, text);
    QFETCH(bool, pastes);
    QFETCH(QString, said);
    EditorWindow editor;
    QGuiApplication::clipboard()->setText(text);
    auto before = std::make_unique<LevelStore>(levelStore);

    editor.Chord(EditorChord::Paste);

    QVERIFY2(editor.Session().contains(said), qPrintable(editor.Session()));
    QCOMPARE(!SameStore(levelStore, *before), pastes);
    QCOMPARE(editor.window->History().CanUndo(), pastes);
    if (pastes) {
        QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('0'));
        QCOMPARE(CellAt(0, 45, 46).tile, std::uint8_t('X'));
    }
}

void RegionTest::anotherProgramsRegionIsFetchedOnlyWhenPasted() {
    // What another program offers: it counts how often its region is asked for.
    class OtherProgramsRegion : public QMimeData {
    public:
        explicit OtherProgramsRegion(QByteArray bytes) : bytes_(std::move(bytes)) {}
        QStringList formats() const override { return {QString::fromLatin1(kRegionMimeType)}; }
        bool hasFormat(const QString& type) const override { return formats().contains(type); }
        mutable int fetched = 0;

    protected:
        QVariant retrieveData(const QString& type, QMetaType) const override {
            if (type != QString::fromLatin1(kRegionMimeType)) {
                return {};
            }
            ++fetched;
            return bytes_;
        }

    private:
        QByteArray bytes_;
    };
    EditorWindow editor;
    Region region = CopyRegion(levelStore, 0, {0, 0, 4, 3});
    region.At(0, 0).tile = 'E';
    auto* offered = new OtherProgramsRegion(EncodeRegion(region));
    QGuiApplication::clipboard()->setMimeData(offered);
    QCoreApplication::processEvents();

    // Its size is not known without fetching it: the status line says nothing of it.
    QCOMPARE(offered->fetched, 0);
    QVERIFY2(!editor.Regions().contains(QStringLiteral("в буфере")), qPrintable(editor.Regions()));

    editor.Chord(EditorChord::Paste);

    QVERIFY(offered->fetched > 0);
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('E'));
}

void RegionTest::ctrlFThenATileKeySelectsThatKeysCode() {
    WithRealKeys<EditorWindow> real;
    EditorWindow& editor = real.editor;
    TFGame& window = *editor.window;
    QVERIFY(real.ShowWithKeyboard());
    QWindow* at = window.windowHandle();
    // Three "0" (key 1) apart from the cursor, which stands on a reset cell ("S").
    for (const int column : {10, 20, 30}) {
        CellAt(0, 12, column).tile = '0';
    }
    const auto zeros = [] {
        int count = 0;
        for (const auto& row : levelStore.cells[0]) {
            count += static_cast<int>(std::count_if(
                std::begin(row), std::end(row), [](const LevelCell& c) { return c.tile == '0'; }));
        }
        return count;
    };

    // Ctrl+F selects the cursor's code at once; the tile key that follows selects its own
    // instead, and writes nothing however long it is held.
    QTest::keyClick(at, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(editorState.selection.Count(), kGridSize * kGridSize - 3);
    QTest::keyPress(at, Qt::Key_1);
    editor.Tick();
    editor.Tick();
    QCOMPARE(editorState.selection.Count(), 3);
    QCOMPARE(zeros(), 3);
    QTest::keyRelease(at, Qt::Key_1);
    editor.Tick();
    // Then tile keys write into the selection as ever: every "0" becomes "s" (key D).
    QTest::keyClick(at, Qt::Key_D);
    editor.Tick();
    QCOMPARE(zeros(), 0);
    QCOMPARE(CellAt(0, 12, 20).tile, std::uint8_t('s'));
    QCOMPARE(CellAt(0, 12, 21).tile, kResetCell.tile);

    // Another key after Ctrl+F acts as ever: the arrow moves the cursor, the tile key writes.
    QTest::keyClick(at, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(at, Qt::Key_Right);
    editor.Tick();
    QVERIFY(editorState.selection.IsEmpty());
    QTest::keyClick(at, Qt::Key_1);
    editor.Tick();
    QCOMPARE(CursorCell().tile, std::uint8_t('0'));
}

void RegionTest::textTooLongForARegionIsRefusedBeforeItIsConverted() {
    EditorWindow editor;
    // Characters of two bytes each in UTF-8: the text takes more than twice the limit once
    // converted, so only a check of its length first names its characters.
    QGuiApplication::clipboard()->setText(QString(kMostRegionTextBytes + 1, QChar(0x0416)));

    editor.Chord(EditorChord::Paste);

    QVERIFY2(editor.Session().contains(QStringLiteral(
                 "текст в буфере обмена не область уровня: 16777217 characters, more than the "
                 "text of any region (at most 16777216 bytes)")),
             qPrintable(editor.Session()));
    QVERIFY(!editor.window->History().CanUndo());
}

void RegionTest::aPressAndDragInThePictureMoveTheCursor() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* picture = window.GameBox;
    // Two cells right of the cursor's and one above.
    const QPoint pressed(kCentreCellX + 2 * kCellPixels + 10, kCentreCellY - kCellPixels + 10);
    QTest::mousePress(picture, Qt::LeftButton, {}, pressed);
    QCOMPARE(editorState.cursorX, 47);
    QCOMPARE(editorState.cursorY, 44);
    // The picture follows the cursor; the drag is measured against the picture at the press.
    QTest::mouseMove(picture, pressed + QPoint(kCellPixels, 0));
    QCOMPARE(editorState.cursorX, 48);
    QTest::mouseMove(picture, pressed + QPoint(kCellPixels + 30, 0));
    QCOMPARE(editorState.cursorX, 48);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, pressed + QPoint(kCellPixels + 30, 0));
    // The next tick centres the picture on the cursor, as at 60 pixels a cell it does.
    editor.Tick();
    // With Shift, a press extends the selection from the cursor's cell to the cell pressed; a
    // drag from there selects from the cell pressed. The cursor was at column 48, row 44: the
    // press is on column 50, row 43, the drag ends on 47, 45.
    QTest::mousePress(picture, Qt::LeftButton, Qt::ShiftModifier, pressed);
    QCOMPARE(editorState.selection.Bounds(), (CellRect{48, 43, 3, 2}));
    QTest::mouseMove(picture, pressed + QPoint(-3 * kCellPixels, 2 * kCellPixels));
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::ShiftModifier,
                        pressed + QPoint(-3 * kCellPixels, 2 * kCellPixels));
    QCOMPARE(editorState.selection.Bounds(), (CellRect{47, 43, 4, 3}));
    editor.Tick();
    // A Shift+click extends the same selection from where it began: the picture now follows
    // the cursor at column 47, row 45, so the cell three right and one down is 50, 46.
    QTest::mouseClick(picture, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(kCentreCellX + 3 * kCellPixels + 10, kCentreCellY + kCellPixels + 10));
    QCOMPARE(editorState.selection.Bounds(), (CellRect{50, 43, 1, 4}));
    // A plain click ends it.
    QTest::mouseClick(picture, Qt::LeftButton, {}, pressed);
    QVERIFY(editorState.selection.IsEmpty());
}

void RegionTest::shiftDragOnTheMapSelectsAnyCell() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* picture = window.GameBox;
    const auto onMap = [](int column, int row) {
        return QPoint(kOverviewMapX + column * kOverviewMapScale + 1,
                      kOverviewMapY + row * kOverviewMapScale + 1);
    };
    // Shift+press extends the selection from the cursor's cell to the cell pressed, which may be
    // any cell of the level; the drag selects from the cell pressed.
    QTest::mousePress(picture, Qt::LeftButton, Qt::ShiftModifier, onMap(0, 0));
    QCOMPARE(editorState.selection.Bounds(),
             CellRect::Spanning(kCursorStartY, kCursorStartX, 0, 0));
    QTest::mouseMove(picture, onMap(11, 7));
    QTest::mouseRelease(picture, Qt::LeftButton, Qt::ShiftModifier, onMap(11, 7));
    QCOMPARE(editorState.selection.Bounds(), (CellRect{0, 0, 12, 8}));
    // A plain press on the map still jumps there.
    QTest::mousePress(picture, Qt::LeftButton, {}, onMap(30, 40));
    editor.Tick();
    QTest::mouseRelease(picture, Qt::LeftButton, {}, onMap(30, 40));
    QCOMPARE(editorState.cursorX, 30);
    QCOMPARE(editorState.cursorY, 40);
}

void RegionTest::statusTexts_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QSize>("bounds");
    QTest::addColumn<QSize>("clipboard");
    QTest::addColumn<QString>("regions");
    QTest::newRow("nothing") << 0 << QSize() << QSize() << QString();
    QTest::newRow("a rectangle") << 200 << QSize(20, 10) << QSize()
                                 << QStringLiteral("выделено 20 × 10");
    QTest::newRow("cells of a code")
        << 57 << QSize(20, 10) << QSize() << QStringLiteral("выделено 57 клеток в 20 × 10");
    QTest::newRow("one of a code")
        << 21 << QSize(20, 10) << QSize() << QStringLiteral("выделена 21 клетка в 20 × 10");
    QTest::newRow("a region on the clipboard")
        << 0 << QSize() << QSize(12, 8) << QStringLiteral("в буфере 12 × 8");
    QTest::newRow("both") << 1 << QSize(1, 1) << QSize(90, 90)
                          << QStringLiteral("выделено 1 × 1  ·  в буфере 90 × 90");
}

void RegionTest::statusTexts() {
    QFETCH(int, selected);
    QFETCH(QSize, bounds);
    QFETCH(QSize, clipboard);
    StatusFacts facts;
    facts.level = 2;
    facts.column = 45;
    facts.row = 44;
    facts.cell = kResetCell;
    facts.selectedCells = selected;
    facts.selectionWidth = bounds.width();
    facts.selectionHeight = bounds.height();
    facts.clipboardWidth = clipboard.width();
    facts.clipboardHeight = clipboard.height();

    const StatusText text = ComposeStatus(facts);

    QCOMPARE(text.place, QStringLiteral("Уровень 3  ·  масштаб 1:1  ·  столбец 45, строка 44  ·  "
                                        "0x53 \"S\" терракотовый кирпич  ·  без отметок"));
    QTEST(text.regions, "regions");
}

GUI_QTEST_MAIN(RegionTest)
#include "region_test.moc"
