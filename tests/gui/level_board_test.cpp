// The board of all levels over the window, driven by its keys through the real key filters.
#include <QtTest>

#include "app/LevelBoard.h"
#include "app/TFGame.h"
#include "level/LevelStore.h"
#include "session/EditorState.h"
#include "support/EditorInFolder.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// Level (0..99) holds a mark of its own.
void Design(int level) {
    CellAt(level, 40, 40 + level % 30).tile = '0';
    levelStore.platformCount[level] = level + 1;
}

// The editor with the real key filter, shown, and its board opened by F2.
struct BoardSession : WithRealKeys<> {
    TFGame& Window() { return *editor.window; }
    LevelBoard* Board() { return Window().findChild<LevelBoard*>(); }

    bool OpenBoard() {
        if (!ShowWithKeyboard()) {
            return false;
        }
        QTest::keyClick(Window().windowHandle(), Qt::Key_F2);
        return QTest::qWaitFor([this] { return Board() != nullptr && Board()->isVisible(); });
    }
    void Type(const QString& digits) {
        for (const QChar digit : digits) {
            QTest::keyClick(Board(), static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()));
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Board(), key, modifiers);
    }
};

}  // namespace

class LevelBoardTest : public QObject {
    Q_OBJECT

private slots:
    void aNumberTypedAndReturnOpensThatLevel();
    void escapeClosesTheBoardAndNotTheEditor();
    void aLevelCopiedOntoAnotherIsOneUndoStep();
    void ctrlShiftArrowsMoveTheFramedLevel();
    void insertAndDeleteWorkOnTheFramedLevel();
    void theButtonOpensTheBoardToo();
    void theLevelTakenIsFollowedWhenLevelsShift();
    void leftAndRightStopAtTheEndsOfARow();
};

void LevelBoardTest::aNumberTypedAndReturnOpensThatLevel() {
    BoardSession session;
    QVERIFY(session.OpenBoard());
    QVERIFY(QGuiApplication::modalWindow() != nullptr);  // every key is the board's
    session.Type(QStringLiteral("57"));
    QCOMPARE(session.Board()->FramedLevel(), 56);
    session.Key(Qt::Key_Return);
    QTRY_VERIFY(!session.Board()->isVisible());
    QCOMPARE(editorState.currentLevel, 56);
    // The digits were the board's: no tick writes a tile for them afterwards.
    session.editor.Tick();
    QCOMPARE(CellAt(56, editorState.cursorY, editorState.cursorX), kResetCell);
    QCOMPARE(CellAt(0, editorState.cursorY, editorState.cursorX), kResetCell);

    // A number that is no level says so and opens nothing; the arrows move the frame.
    QVERIFY(session.OpenBoard());
    QCOMPARE(session.Board()->FramedLevel(), 56);
    session.Type(QStringLiteral("0"));
    session.Key(Qt::Key_Return);
    QVERIFY(session.Board()->isVisible());
    QCOMPARE(session.Board()->Note(), QStringLiteral("Уровня 0 нет: уровни идут с 1 по 100"));
    session.Key(Qt::Key_Down);
    session.Key(Qt::Key_Left);
    QCOMPARE(session.Board()->FramedLevel(), 65);
    session.Key(Qt::Key_Return);
    QTRY_COMPARE(editorState.currentLevel, 65);
}

void LevelBoardTest::escapeClosesTheBoardAndNotTheEditor() {
    BoardSession session;
    QVERIFY(session.OpenBoard());
    session.Key(Qt::Key_Escape);
    QTRY_VERIFY(!session.Board()->isVisible());
    session.editor.Tick();
    QVERIFY(session.Window().isVisible());
    QCOMPARE(editorState.currentLevel, 0);
    // F2 closes it as well.
    QVERIFY(session.OpenBoard());
    session.Key(Qt::Key_F2);
    QTRY_VERIFY(!session.Board()->isVisible());
    session.editor.Tick();
    QVERIFY(session.Window().isVisible());
}

void LevelBoardTest::aLevelCopiedOntoAnotherIsOneUndoStep() {
    BoardSession session;
    Design(2);
    QVERIFY(session.OpenBoard());
    session.Type(QStringLiteral("3"));
    session.Key(Qt::Key_C, Qt::ControlModifier);
    session.Type(QStringLiteral("7"));
    QCOMPARE(session.Board()->FramedLevel(), 6);
    session.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(CellAt(6, 40, 42).tile, std::uint8_t('0'));
    QCOMPARE(levelStore.platformCount[6], 3);
    QCOMPARE(session.Board()->Note(),
             QStringLiteral("Уровень 3 скопирован на уровень 7 (Ctrl+Z отменяет)"));
    QCOMPARE(session.editor.notes.last(), session.Board()->Note());  // on the status line too

    session.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(CellAt(6, 40, 42), kResetCell);
    QCOMPARE(levelStore.platformCount[6], 0);
    QCOMPARE(CellAt(2, 40, 42).tile, std::uint8_t('0'));
    session.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(levelStore.platformCount[6], 3);
    // Closed, the editor's own Ctrl+Z undoes it too.
    session.Key(Qt::Key_Escape);
    QTRY_VERIFY(!session.Board()->isVisible());
    QTest::keyClick(session.Window().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(levelStore.platformCount[6], 0);
}

void LevelBoardTest::ctrlShiftArrowsMoveTheFramedLevel() {
    BoardSession session;
    Design(4);
    QVERIFY(session.OpenBoard());
    session.Type(QStringLiteral("5"));
    session.Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(levelStore.platformCount[5], 5);  // level 5 is now at 6
    QCOMPARE(levelStore.platformCount[4], 0);
    QCOMPARE(session.Board()->FramedLevel(), 5);
    session.Key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(levelStore.platformCount[15], 5);
    QCOMPARE(session.Board()->FramedLevel(), 15);
    session.Key(Qt::Key_Z, Qt::ControlModifier);
    session.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(levelStore.platformCount[4], 5);
    QCOMPARE(levelStore.platformCount[15], 0);
}

void LevelBoardTest::insertAndDeleteWorkOnTheFramedLevel() {
    BoardSession session;
    Design(4);
    Design(99);
    QVERIFY(session.OpenBoard());
    session.Type(QStringLiteral("5"));
    // Level 100 holds something: nothing may fall off the end.
    session.Key(Qt::Key_Insert);
    QVERIFY(session.Board()->Note().startsWith(QStringLiteral("Уровень не вставлен")));
    QCOMPARE(levelStore.platformCount[4], 5);
    session.Type(QStringLiteral("100"));
    session.Key(Qt::Key_Delete);
    QCOMPARE(levelStore.platformCount[99], 0);
    session.Type(QStringLiteral("5"));
    session.Key(Qt::Key_Insert);
    QCOMPARE(levelStore.platformCount[4], 0);
    QCOMPARE(levelStore.platformCount[5], 5);
}

void LevelBoardTest::theButtonOpensTheBoardToo() {
    BoardSession session;
    session.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&session.Window()));
    auto* button = session.Window().findChild<QPushButton*>(QStringLiteral("AllLevels"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QStringLiteral("ВСЕ УРОВНИ"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    button->click();
    QTRY_VERIFY(session.Board() != nullptr && session.Board()->isVisible());
    session.Key(Qt::Key_Escape);
}

// Ctrl+C takes a level, not a place: an insertion before it shifts it on, and Ctrl+V copies
// the level taken from where it went.
void LevelBoardTest::theLevelTakenIsFollowedWhenLevelsShift() {
    BoardSession session;
    Design(4);
    QVERIFY(session.OpenBoard());
    session.Type(QStringLiteral("5"));
    session.Key(Qt::Key_C, Qt::ControlModifier);
    session.Type(QStringLiteral("2"));
    session.Key(Qt::Key_Insert);
    QCOMPARE(levelStore.platformCount[5], 5);  // level 5 is now at 6
    session.Type(QStringLiteral("9"));
    session.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(levelStore.platformCount[8], 5);
    QCOMPARE(CellAt(8, 40, 44).tile, std::uint8_t('0'));
}

// The frame keeps to its row with Left and Right: at a row's end it stays, and does not wrap to
// the next row or the one before.
void LevelBoardTest::leftAndRightStopAtTheEndsOfARow() {
    BoardSession session;
    QVERIFY(session.OpenBoard());
    session.Key(Qt::Key_Home);
    session.Key(Qt::Key_Left);
    QCOMPARE(session.Board()->FramedLevel(), 0);
    for (int step = 0; step < 10; ++step) {
        session.Key(Qt::Key_Right);
    }
    QCOMPARE(session.Board()->FramedLevel(), 9);  // the end of the first row
    session.Key(Qt::Key_Down);
    for (int step = 0; step < 10; ++step) {
        session.Key(Qt::Key_Left);
    }
    QCOMPARE(session.Board()->FramedLevel(), 10);  // the start of the second row
    session.Key(Qt::Key_End);
    session.Key(Qt::Key_Right);
    QCOMPARE(session.Board()->FramedLevel(), 99);
    session.Key(Qt::Key_Escape);
}

GUI_QTEST_MAIN(LevelBoardTest)
#include "level_board_test.moc"
