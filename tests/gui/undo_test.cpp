#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <memory>

#include "app/TFGame.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/TCSpinEdit.h"
#include "session/EditorState.h"
#include "support/EditorInFolder.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// The editor window in a folder of its own, with undo and redo at hand.
struct EditorWindow : EditorInTemporaryFolder {
    using EditorInTemporaryFolder::EditorInTemporaryFolder;

    void Undo() { window->UndoStep(); }
    void Redo() { window->RedoStep(); }
};

void PressUndoKeys(QWindow* window, bool redo) {
    const Qt::KeyboardModifiers modifiers =
        redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    QTest::keyClick(window, Qt::Key_Z, modifiers);
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void undoKeysActWithASpinEditFocused();
    void undoKeysRepeatWhileHeld();
    void aHeldStrokeIsOneStep();
    void eachPanelChangeIsOneStep();
    void aLoadIsOneStepAndAFailedLoadNone();
    void cursorMovesLevelChangesAndTheSaveCountAreNoSteps();
    void undoShowsTheStepsLevelAndFirstCell();
    void aNewEditAfterAnUndoDropsTheRedo();
};

void UndoTest::undoKeysActWithASpinEditFocused() {
    WithRealKeys<EditorWindow> real;
    EditorWindow& editor = real.editor;
    TFGame& window = *editor.window;
    QVERIFY(real.ShowWithKeyboard());
    // On level 3, the key 1 writes "0" in the cell under the cursor.
    editorState.currentLevel = 2;
    QTest::keyPress(window.windowHandle(), Qt::Key_1);
    editor.Tick();
    QTest::keyRelease(window.windowHandle(), Qt::Key_1);
    editor.Tick();
    QCOMPARE(CellAt(2, 45, 45).tile, std::uint8_t('0'));
    // Elsewhere, with the save count set to 5 and its spin edit focused.
    editorState.currentLevel = 0;
    editorState.cursorX = 10;
    window.CSpinEdit1->SetValue(5);
    window.CSpinEdit1->setFocus();
    QTRY_VERIFY(window.CSpinEdit1->hasFocus());
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("5"));

    PressUndoKeys(window.windowHandle(), false);

    QCOMPARE(CellAt(2, 45, 45).tile, std::uint8_t('S'));
    QCOMPARE(editorState.currentLevel, 2);
    QCOMPARE(editorState.cursorX, 45);
    QCOMPARE(editorState.cursorY, 45);
    // The spin edit kept its text: the keys undid the step, not the spin edit's change.
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("5"));
    QVERIFY(window.CSpinEdit1->hasFocus());

    PressUndoKeys(window.windowHandle(), true);
    QCOMPARE(CellAt(2, 45, 45).tile, std::uint8_t('0'));
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("5"));
}

void UndoTest::undoKeysRepeatWhileHeld() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (int column : {40, 41, 42}) {
        editorState.cursorX = column;
        editor.Stroke({'E'});
    }

    // A held key repeats once held past the repeat delay: the first press, then two repeated
    // presses.
    std::chrono::milliseconds now{0};
    window.SetKeyClock([&now] { return now; });
    QTest::keyPress(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    now += std::chrono::seconds(1);
    for (int repeat = 0; repeat < 2; ++repeat) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, QString(), true);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    QTest::keyRelease(window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);

    for (int column : {40, 41, 42}) {
        QCOMPARE(CellAt(0, 45, column).tile, std::uint8_t('S'));
    }
}

void UndoTest::aHeldStrokeIsOneStep() {
    EditorWindow editor;
    // T held over three ticks, the cursor moving right: three cells, one stroke.
    editor.keys.Press('T');
    editor.keys.Press(VK_RIGHT);
    for (int tick = 0; tick < 3; ++tick) {
        editor.Tick();
    }
    editor.keys.Release('T');
    editor.keys.Release(VK_RIGHT);
    editor.Tick();
    QCOMPARE(CellAt(0, 45, 48).tile, std::uint8_t('4'));

    editor.Undo();

    for (int column = 46; column <= 48; ++column) {
        QCOMPARE(CellAt(0, 45, column).tile, std::uint8_t('S'));
    }
    // The palette keeps its place: it belongs to the program, not to the levels.
    QCOMPARE(editorState.paletteTR.index, 3);
    editor.Undo();  // nothing before it
    QCOMPARE(CellAt(0, 45, 46).tile, std::uint8_t('S'));
}

void UndoTest::eachPanelChangeIsOneStep() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    editor.Stroke({'W', 'Q'});  // an enemy and a bonus under the cursor
    window.B_Button_2Click();
    window.B_Button_2Click();
    window.V_Button_2Click();
    window.RIGHTMouseUp(Qt::LeftButton);
    window.SPEED->SetValue(3);  // the spin edit's change handler stores it
    const LevelCell& cell = CellAt(0, 45, 45);
    QCOMPARE(cell.bonusKind, 3);
    QCOMPARE(cell.enemyKind, 2);
    QCOMPARE(cell.enemySpeed, 3);
    QCOMPARE(cell.enemyDirection, true);

    editor.Undo();
    QCOMPARE(cell.enemySpeed, 1);
    editor.Undo();
    QCOMPARE(cell.enemyDirection, false);
    editor.Undo();
    QCOMPARE(cell.enemyKind, 1);
    editor.Undo();
    QCOMPARE(cell.bonusKind, 2);
    editor.Undo();
    QCOMPARE(cell.bonusKind, 1);
    editor.Undo();  // the stroke of W and Q, with their counters
    QCOMPARE(cell.bonusKind, 0);
    QCOMPARE(cell.enemyKind, 0);
    QCOMPARE(levelStore.bonusCount[0], 0);
    QCOMPARE(levelStore.enemyCount[0], 0);
}

void UndoTest::aLoadIsOneStepAndAFailedLoadNone() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    // A file of three levels with a bonus on level 2.
    CellAt(1, 20, 30).bonusKind = 4;
    levelStore.bonusCount[1] = 1;
    QVERIFY(SaveLevelFile(kLevelFileName, levelStore, 3));
    ResetLevelStore();
    // Unsaved work, and the save count at 1.
    editor.Stroke({'E'});

    QTest::mouseClick(window.Open, Qt::LeftButton);
    QCOMPARE(CellAt(1, 20, 30).bonusKind, 4);
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('S'));
    QCOMPARE(editorState.levelsToSave, 3);

    editor.Undo();
    QCOMPARE(CellAt(1, 20, 30).bonusKind, 0);
    QCOMPARE(levelStore.bonusCount[1], 0);
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('E'));
    QCOMPARE(editorState.levelsToSave, 1);
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("1"));

    editor.Redo();
    QCOMPARE(CellAt(1, 20, 30).bonusKind, 4);
    QCOMPARE(editorState.levelsToSave, 3);
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("3"));

    // A refused file changes nothing and makes no step: Undo still undoes the Load.
    QVERIFY(QFile::remove(kLevelFileName));
    QTest::mouseClick(window.Open, Qt::LeftButton);
    QCOMPARE(editor.messages.size(), 1);
    editor.Undo();
    QCOMPARE(CellAt(1, 20, 30).bonusKind, 0);
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('E'));
}

void UndoTest::cursorMovesLevelChangesAndTheSaveCountAreNoSteps() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    editor.Stroke({'E'});
    editor.Stroke({VK_RIGHT});
    window.Button1Click();
    window.CSpinEdit1->SetValue(9);

    editor.Undo();  // undoes E, the only step

    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('S'));
    QCOMPARE(editorState.levelsToSave, 9);
    editor.Redo();
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('E'));
}

void UndoTest::undoShowsTheStepsLevelAndFirstCell() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    editorState.currentLevel = 6;
    editorState.cursorX = 70;
    editorState.cursorY = 12;
    editor.Stroke({'G'});
    // A file whose only difference is a cell in the margin the cursor never reaches.
    ResetLevelStore();
    CellAt(0, 2, 3).tile = 'X';
    QVERIFY(SaveLevelFile(kLevelFileName, levelStore, 1));
    ResetLevelStore();
    CellAt(6, 12, 70).babyMark = true;
    QTest::mouseClick(window.Open, Qt::LeftButton);
    editorState.currentLevel = 50;
    editorState.cursorX = 30;

    editor.Undo();  // the Load: its first changed cell, brought within the cursor's reach
    QCOMPARE(editorState.currentLevel, 0);
    QCOMPARE(editorState.cursorX, kCursorMinX);
    QCOMPARE(editorState.cursorY, kCursorMinY);
    editor.Undo();  // the baby mark
    QCOMPARE(editorState.currentLevel, 6);
    QCOMPARE(editorState.cursorX, 70);
    QCOMPARE(editorState.cursorY, 12);
    // The next tick shows that level.
    editor.Tick();
    QCOMPARE(window.Label1->text(), QStringLiteral("УРОВЕНЬ  7"));
}

void UndoTest::aNewEditAfterAnUndoDropsTheRedo() {
    EditorWindow editor;
    editor.Stroke({'E'});
    editor.Undo();
    editor.Stroke({'3'});
    editor.Redo();
    QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('G'));
}

GUI_QTEST_MAIN(UndoTest)
#include "undo_test.moc"
