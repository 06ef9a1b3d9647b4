/*
 * Tests one editor tick from end to end: keys and mouse in, then the level store, the composed
 * picture, the sounds, the panels and the caption out. Most tests build an EditorWindow, whose
 * timer is stopped, put keys down in its FakeKeyState and call Timer_GameTimer themselves. The
 * others start the timer or send key events through a real KeyboardStateFilter. The level store,
 * editorState and the back buffer are global; EditorWindow resets only editorState, so a test has
 * to create it before it sets any editor state.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "app/EditorApplication.h"
#include "app/FramePaintBox.h"
#include "app/TFGame.h"
#include "level/LevelStore.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/TCSpinEdit.h"
#include "render/FrameComposition.h"
#include "session/EditorState.h"
#include "support/AnsweredWindow.h"
#include "support/FakeKeyState.h"
#include "support/GuiTestMain.h"
#include "support/RecordingSoundPlayer.h"

using namespace LevelEditor;

namespace {

const QString kStep = QStringLiteral("Sound/TavStep.wav");
const QString kClick = QStringLiteral("Sound/TavClick.wav");

// The editor window on a 1024 x 768 screen with keys and sounds that the test controls.
// Ticks run only when a test calls the tick handler, unless it switches the timer on again.
struct EditorWindow {
    explicit EditorWindow(KeyState* realKeys = nullptr) {
        editorState = EditorState{};
        // The window works with whichever key state is chosen here; when a test passes its own,
        // the keys member goes unused and pressing keys on it has no effect.
        window = std::make_unique<AnsweredWindow>(realKeys != nullptr ? *realKeys : keys, sound,
                                                  QSize(1024, 768));
        window->tell = [this](const QString& text) { messages << text; };
        window->Timer_Game->stop();
    }

    FakeKeyState keys;
    RecordingSoundPlayer sound;
    // Declared after keys and sound, so it is destroyed before the objects it was given.
    std::unique_ptr<AnsweredWindow> window;
    QStringList messages;
};

// A deep copy at four bytes a pixel, so a picture taken before a tick can be compared with the one
// after it.
QByteArray BackBufferBytes() {
    return QByteArray(reinterpret_cast<const char*>(backBuffer.Bits()),
                      backBuffer.Width() * backBuffer.Height() * 4);
}

QByteArray ShownBytes(const FramePaintBox& box) {
    const QImage& shown = box.ShownFrame();
    return QByteArray(reinterpret_cast<const char*>(shown.constBits()), shown.sizeInBytes());
}

// The colour the picture shows at the cursor dot of a cell on the overview map.
QColor MapDotColour(const FramePaintBox& box, int column, int row) {
    // Each cell covers 3 x 3 pixels and the added 1 picks the middle one: column 45 is read 3 * 45
    // + 1 = 136 pixels right of the map's left edge.
    return box.ShownFrame().pixelColor(kOverviewMapX + 3 * column + 1, kOverviewMapY + 3 * row + 1);
}

}  // namespace

class TickTest : public QObject {
    Q_OBJECT

private slots:
    void tickComposesSyncsAndPresents();
    void tickStopsAtALimit_data();
    void tickStopsAtALimit();
    void escapeLetsTheTickRunToItsEndThenCloses();
    void escapeThroughTheRealKeyFilterLetsLaterKeysActThenEndsTheProgram();
    void noTickWhileTheTimerIsOff();
    void exceptionInATickIsShownAndTicksWaitForTheBox();
    void pressOnTheMapJumpsTheCursorAtOnce();
    void levelButtonsAndCaption_data();
    void levelButtonsAndCaption();
    void aDigitWithASpinEditFocusedWritesGAndLeavesTheSpinEdit();
};

void TickTest::tickComposesSyncsAndPresents() {
    EditorWindow editor;
    FramePaintBox& box = *editor.window->GameBox;
    // CellAt takes level, row and column. The cursor starts at column 45, row 45, so this bonus
    // lies under it and makes the tick show the bonus panel.
    CellAt(0, 45, 45).bonusKind = 2;

    editor.window->Timer_GameTimer();

    QCOMPARE(ShownBytes(box), BackBufferBytes());
    QCOMPARE(MapDotColour(box, 45, 45), QColor(Qt::white));
    // The neighbouring dot is grey, which shows that only the cursor's cell is marked white.
    QCOMPARE(MapDotColour(box, 46, 45), QColor(192, 192, 192));
    QVERIFY(editor.window->PanBonus->isVisibleTo(editor.window.get()));
    QCOMPARE(editor.window->Label1->text(), QStringLiteral("УРОВЕНЬ  1"));
}

void TickTest::tickStopsAtALimit_data() {
    QTest::addColumn<bool>("platformsFull");
    QTest::addColumn<int>("stopKey");
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<bool>("platformMarkSet");
    // Every key from Right to W is held; only those examined before the stopping key act.
    QTest::newRow("P at 200 platform marks") << true << int('P') << QStringList{kStep} << false;
    // Right gives the step sound and the 1 key none; the click comes from P, which places its mark
    // here because only the bonuses are full.
    QTest::newRow("Q at 200 bonuses, after P has acted")
        << false << int('Q') << QStringList{kStep, kClick} << true;
}

void TickTest::tickStopsAtALimit() {
    QFETCH(bool, platformsFull);
    QFETCH(int, stopKey);
    QFETCH(QStringList, sounds);
    QFETCH(bool, platformMarkSet);
    EditorWindow editor;
    TFGame& window = *editor.window;

    // A complete tick on level 1 over an enemy shows the enemy box and the caption of level 1.
    CellAt(0, 45, 45).enemyKind = 2;
    window.Timer_GameTimer();
    QVERIFY(window.PanVrag->isVisibleTo(&window));
    // Copies of the shown and the composed picture, to prove later that the stopped tick touched
    // neither.
    const QByteArray shownBefore = ShownBytes(*window.GameBox);
    const QByteArray composedBefore = BackBufferBytes();

    // Level 2 is full; the mouse is held on the map's top-left corner.
    window.Button1Click();
    (platformsFull ? levelStore.platformCount : levelStore.bonusCount)[1] = 200;
    // A mouse held here would move the cursor if the tick got as far as the mouse; the cursor
    // checks below rule that out.
    editorState.mouseX = 544;
    editorState.mouseY = 27;
    editorState.mouseDown = true;
    for (int key : {VK_RIGHT, int('1'), int('P'), int('Q'), int('W')}) {
        editor.keys.Press(key);
    }
    // Forgets what the first tick looked at and played, so the checks below see the second tick
    // alone.
    editor.keys.ForgetAsked();
    editor.sound.played.clear();

    window.Timer_GameTimer();

    // The keys before the stop acted: Right moved the cursor and 1 wrote "0" where it went.
    QCOMPARE(editorState.cursorX, 46);
    QCOMPARE(editorState.cursorY, 45);
    const LevelCell& cell = CellAt(1, 45, 46);
    QCOMPARE(cell.tile, std::uint8_t('0'));
    QCOMPARE(cell.platformMark, platformMarkSet);
    QCOMPARE(cell.bonusKind, 0);
    QCOMPARE(cell.enemyKind, 0);
    QCOMPARE(editor.sound.played, sounds);
    // W was pressed last but never looked at, so the last key examined is the one that stopped the
    // tick.
    QCOMPARE(editor.keys.Asked().back(), stopKey);
    // Nothing after the stop ran: no mouse jump, no drawing, no sync, no copy to the screen.
    QCOMPARE(BackBufferBytes(), composedBefore);
    QCOMPARE(ShownBytes(*window.GameBox), shownBefore);
    QVERIFY(window.PanVrag->isVisibleTo(&window));
    // The current level is already 2; the caption still shows 1 because the tick ended before
    // updating it.
    QCOMPARE(window.Label1->text(), QStringLiteral("УРОВЕНЬ  1"));
}

// Escape is pressed first, yet Right and T still act in the same tick: the cursor goes from 45 to
// 46 and T writes "2", its first tile in a fresh editor state, in the new cell.
void TickTest::escapeLetsTheTickRunToItsEndThenCloses() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int key : {VK_ESCAPE, VK_RIGHT, int('T')}) {
        editor.keys.Press(key);
    }

    window.Timer_GameTimer();

    QVERIFY(!window.isVisible());
    QCOMPARE(editorState.cursorX, 46);
    QCOMPARE(CellAt(0, 45, 46).tile, std::uint8_t('2'));
    QCOMPARE(editor.sound.played, QStringList({kStep, kStep}));
    QCOMPARE(ShownBytes(*window.GameBox), BackBufferBytes());
    QCOMPARE(MapDotColour(*window.GameBox, 46, 45), QColor(Qt::white));
    QCOMPARE(window.Label1->text(), QStringLiteral("УРОВЕНЬ  1"));
}

void TickTest::escapeThroughTheRealKeyFilterLetsLaterKeysActThenEndsTheProgram() {
    KeyboardStateFilter keys;  // offscreen, it follows the keys through their events
    qApp->installEventFilter(&keys);
    EditorWindow editor(&keys);
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Right, Qt::Key_T}) {
        // Sent to the native window, as the platform would deliver them, and not to a chosen
        // widget.
        QTest::keyPress(window.windowHandle(), key);
    }

    // The program's own loop, ended by the window closing as the editor's is.
    qApp->setQuitOnLastWindowClosed(true);
    // Keeps a failure from hanging the test: if closing the window does not end the loop, it ends
    // after five seconds with 99 and the exit code check fails.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    window.Timer_Game->start();
    const int exitCode = QCoreApplication::exec();
    // Undone before the checks, because a failing QCOMPARE returns from the test at once.
    qApp->setQuitOnLastWindowClosed(false);
    qApp->removeEventFilter(&keys);

    QCOMPARE(exitCode, 0);
    QVERIFY(!window.isVisible());
    // One tick ran, to its end: Right and T, examined after Escape, acted.
    QCOMPARE(editorState.cursorX, 46);
    QCOMPARE(CellAt(0, 45, 46).tile, std::uint8_t('2'));
    QCOMPARE(editor.sound.played, QStringList({kStep, kStep}));
}

void TickTest::noTickWhileTheTimerIsOff() {
    EditorWindow editor;
    editor.keys.Press(VK_RIGHT);
    QTest::qWait(150);
    QCOMPARE(editorState.cursorX, 45);
    QVERIFY(editor.sound.played.isEmpty());

    editor.window->Timer_Game->start();
    // The cursor moves one cell a tick, so passing 46 from 45 takes at least two ticks: the timer
    // repeats.
    QTRY_VERIFY(editorState.cursorX > 46);
    editor.window->Timer_Game->stop();
}

void TickTest::exceptionInATickIsShownAndTicksWaitForTheBox() {
    auto* application = qobject_cast<EditorApplication*>(qApp);
    QVERIFY(application != nullptr);
    QStringList shown;
    // Stays -1 if the handler never runs, so the check for 0 also proves that it did.
    int movesWhileShown = -1;
    const auto previous = application->showException;
    // As a message box does, this runs the event loop until it is closed, a while later.
    application->showException = [&shown, &movesWhileShown](const QString& text) {
        shown << text;
        const int cursorBefore = editorState.cursorX;
        QTest::qWait(200);
        movesWhileShown = editorState.cursorX - cursorBefore;
    };
    EditorWindow editor;
    bool failNext = true;
    editor.sound.onPlay = [&failNext](const QString&) {
        // Only the first sound throws; later ticks play theirs normally, so the cursor can move
        // on.
        if (std::exchange(failNext, false)) {
            throw std::runtime_error("sound device lost");
        }
    };
    editor.keys.Press(VK_RIGHT);

    editor.window->Timer_Game->start();
    QTRY_COMPARE(shown, QStringList{QStringLiteral("sound device lost")});
    // No tick ran while the box was open; once it was closed, they went on.
    QCOMPARE(movesWhileShown, 0);
    QTRY_VERIFY(editorState.cursorX > 47);
    QVERIFY(editor.window->Timer_Game->isActive());
    editor.window->Timer_Game->stop();
    application->showException = previous;
}

void TickTest::pressOnTheMapJumpsTheCursorAtOnce() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseMove(window.GameBox, QPoint(765, 253));
    QTest::mousePress(window.GameBox, Qt::LeftButton, {}, QPoint(765, 253));
    // Checked before any tick has run, so the jump comes from the press itself.
    QCOMPARE(editorState.cursorX, 81);
    window.Timer_GameTimer();
    // The button is still held during this tick, which must leave the cursor on the same cell.
    QCOMPARE(editorState.cursorX, 81);
    QCOMPARE(editorState.cursorY, 82);
    QCOMPARE(MapDotColour(*window.GameBox, 81, 82), QColor(Qt::white));
    QTest::mouseRelease(window.GameBox, Qt::LeftButton, {}, QPoint(765, 253));
}

// Levels count from 0 and captions from 1. Both ends hold: next at index 99 still shows 100, and
// previous at index 0 still shows 1.
void TickTest::levelButtonsAndCaption_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("caption");
    QTest::newRow("next from the first") << 0 << true << "УРОВЕНЬ  2";
    QTest::newRow("previous at the first") << 0 << false << "УРОВЕНЬ  1";
    QTest::newRow("next at the last") << 99 << true << "УРОВЕНЬ  100";
    QTest::newRow("previous from the last") << 99 << false << "УРОВЕНЬ  99";
}

void TickTest::levelButtonsAndCaption() {
    QFETCH(int, level);
    QFETCH(bool, next);
    QFETCH(QString, caption);
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Set after the editor is built, since its constructor resets editorState.
    editorState.currentLevel = level;

    QTest::mouseClick(next ? window.Button1 : window.Button2, Qt::LeftButton);
    window.Timer_GameTimer();

    QCOMPARE(window.Label1->text(), caption);
    QCOMPARE(editorState.cursorX, 45);
    QCOMPARE(editorState.cursorY, 45);
}

void TickTest::aDigitWithASpinEditFocusedWritesGAndLeavesTheSpinEdit() {
    KeyboardStateFilter keys;
    qApp->installEventFilter(&keys);
    EditorWindow editor(&keys);
    TFGame& window = *editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.CSpinEdit1->setFocus();
    QTRY_VERIFY(window.CSpinEdit1->hasFocus());

    QTest::keyPress(window.windowHandle(), Qt::Key_3);
    // Runs between press and release, while the key is still down.
    window.Timer_GameTimer();
    QTest::keyRelease(window.windowHandle(), Qt::Key_3);

    QCOMPARE(CursorCell().tile, std::uint8_t('G'));
    // The digit must reach the level only: had the spin edit taken it too, its text and the save
    // count would have changed from 1.
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("1"));
    QCOMPARE(editorState.levelsToSave, 1);
    qApp->removeEventFilter(&keys);
}

GUI_TEST_MAIN(TickTest) {
    // The exception test casts qApp to EditorApplication to replace its showException, so a plain
    // QApplication would not do.
    EditorApplication application(argc, argv);
    // Closing a test's window must not end the test program.
    application.setQuitOnLastWindowClosed(false);
    TickTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tick_test.moc"
