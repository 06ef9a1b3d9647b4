// Taps, holds, clicks and strokes as a person makes them, through the window's real key filters,
// its real mouse events and its real tick: a tap acts once, a hold repeats only after the repeat
// delay, a click between two ticks is not lost, a stroke paints every cell it crosses, and a
// click on a control comes after the keys pressed before it.
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <chrono>

#include "app/EditorSettings.h"
#include "app/FramePaintBox.h"
#include "app/TFGame.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "level/PictureView.h"
#include "level/PictureZoom.h"
#include "session/EditorState.h"
#include "support/EditorInFolder.h"
#include "support/FakeKeyboardMap.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;
using std::chrono::milliseconds;

namespace {

constexpr milliseconds kTickTime{25};
// X's default: the platform repeats a held key from 660 ms on, 25 times a second.
constexpr milliseconds kPlatformRepeatDelay{660};
constexpr milliseconds kPlatformRepeatInterval{40};

struct Key {
    Qt::Key key;
    quint32 scanCode;
    Qt::KeyboardModifiers modifiers = {};
};

const Key kRight{Qt::Key_Right, 114};
const Key kOne{Qt::Key_1, 10};
const Key kPageDown{Qt::Key_PageDown, 117};

// The pixel in the middle of cell (column, row) of the picture at 6 pixels a cell, where the
// whole level stands at (60, 50), and of the overview map, 3 pixels a cell from (520, 5).
QPoint WholeLevelCell(int column, int row) {
    return {60 + 6 * column + 3, 50 + 6 * row + 3};
}
QPoint MapCell(int column, int row) {
    return {520 + 3 * column + 1, 5 + 3 * row + 1};
}

// The cells of level 1 with code.
int CellsOfCode(std::uint8_t code) {
    int cells = 0;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            cells += CellAt(0, row, column).tile == code ? 1 : 0;
        }
    }
    return cells;
}

// The editor with the real key filters on a clock the test moves on, and the repeat delay read
// from a settings file as the editor reads it.
class TimedEditor {
public:
    explicit TimedEditor(milliseconds settingsDelay = milliseconds{500}) {
        QSettings file(settingsFolder_.filePath("editor.conf"), QSettings::IniFormat);
        file.setValue("keyboard/repeatDelay", qlonglong(settingsDelay.count()));
        file.sync();
        const milliseconds delay =
            *EditorSettings(settingsFolder_.filePath("editor.conf")).KeyRepeatDelay();
        const KeyClock clock = [this] { return now_; };
        real_.keys.SetRepeatDelay(delay);
        real_.keys.SetClock(clock);
        Window().SetKeyRepeatDelay(delay);
        Window().SetKeyClock(clock);
    }

    bool Show() { return real_.ShowWithKeyboard(); }
    TFGame& Window() { return *real_.editor.window; }
    EditorInFolder& Editor() { return real_.editor; }

    void Send(QEvent::Type type, const Key& key, bool autoRepeat = false) {
        QKeyEvent event(type, key.key, key.modifiers, key.scanCode, 0, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(Window().windowHandle(), &event);
    }

    // A tick, a tick's time after the last.
    void Tick() {
        now_ += kTickTime;
        Window().Timer_GameTimer();
    }

    // The key held for holdTime with a tick every 25 ms meanwhile, the platform repeating it
    // as X does when platformRepeats, then let go and one more tick.
    void Hold(const Key& key, milliseconds holdTime, bool platformRepeats) {
        const milliseconds start = now_;
        milliseconds nextRepeat = start + kPlatformRepeatDelay;
        Send(QEvent::KeyPress, key);
        while (now_ + kTickTime < start + holdTime) {
            Tick();
            if (platformRepeats && now_ >= nextRepeat) {
                Send(QEvent::KeyRelease, key, true);
                Send(QEvent::KeyPress, key, true);
                nextRepeat += kPlatformRepeatInterval;
            }
        }
        now_ = start + holdTime;
        Send(QEvent::KeyRelease, key);
        Tick();
    }

    FramePaintBox* Picture() { return Window().GameBox; }

private:
    QTemporaryDir settingsFolder_;
    WithRealKeys<> real_;
    milliseconds now_{1000};
};

}  // namespace

class ExactInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // A person's tap lasts 50 to 240 ms: it acts once. A hold acts once at once and then, from
    // the repeat delay the settings give, at every tick.
    void tapsActOnceAndHoldsRepeat_data() {
        QTest::addColumn<int>("holdTime");
        QTest::addColumn<int>("settingsDelay");
        QTest::addColumn<int>("acts");
        for (const int tap : {50, 80, 120, 150, 200, 240}) {
            QTest::addRow("a tap of %d ms", tap) << tap << 500 << 1;
        }
        // Ticks at 500, 525, ... 675 ms repeat: eight of them.
        QTest::newRow("held 0.7 s, delay 500 ms") << 700 << 500 << 1 + 8;
        QTest::newRow("held 1 s, delay 500 ms") << 1000 << 500 << 1 + 20;
        QTest::newRow("held 0.7 s, delay 250 ms") << 700 << 250 << 1 + 18;
        QTest::newRow("held 0.7 s, delay 800 ms") << 700 << 800 << 1;
    }
    void tapsActOnceAndHoldsRepeat() {
        QFETCH(int, holdTime);
        QFETCH(int, settingsDelay);
        QFETCH(int, acts);
        TimedEditor editor{milliseconds(settingsDelay)};
        QVERIFY(editor.Show());
        editorState.cursorX = 20;
        editorState.cursorY = 40;

        editor.Hold(kRight, milliseconds(holdTime), true);

        QCOMPARE(editorState.cursorX, 20 + acts);
    }

    // The chords that repeat (here Page Down, the next level) repeat as the platform repeats
    // them, and not before the editor's delay.
    void chordsRepeatAfterTheDelay_data() {
        QTest::addColumn<int>("holdTime");
        QTest::addColumn<int>("settingsDelay");
        QTest::addColumn<int>("acts");
        QTest::newRow("a tap of 200 ms") << 200 << 500 << 1;
        // The platform's repeats reach the window with the ticks from 660 ms on, about 40 ms
        // apart: at 675, 700, 750, 800, 825, 875, 900 and 950 ms.
        QTest::newRow("held 1 s, delay 500 ms") << 1000 << 500 << 1 + 8;
        QTest::newRow("held 1 s, delay 800 ms") << 1000 << 800 << 1 + 5;
        QTest::newRow("held 0.7 s, delay 800 ms") << 700 << 800 << 1;
    }
    void chordsRepeatAfterTheDelay() {
        QFETCH(int, holdTime);
        QFETCH(int, settingsDelay);
        QFETCH(int, acts);
        TimedEditor editor{milliseconds(settingsDelay)};
        QVERIFY(editor.Show());

        editor.Hold(kPageDown, milliseconds(holdTime), true);

        QCOMPARE(editorState.currentLevel, acts);
    }

    // A click on the map whose release came before the tick still moves the cursor, at once.
    void aClickOnTheMapBetweenTwoTicksMovesTheCursor() {
        TimedEditor editor;
        QVERIFY(editor.Show());
        editorState.cursorX = 45;
        editorState.cursorY = 45;

        QTest::mouseClick(editor.Picture(), Qt::LeftButton, {}, MapCell(20, 30));
        editor.Tick();

        QCOMPARE(editorState.cursorX, 20);
        QCOMPARE(editorState.cursorY, 30);
    }

    // A stroke with a tile key held, from the cursor's cell where the key's press wrote: the
    // pointer moved many cells between two ticks, in one move, paints every cell from the one
    // pressed to the one reached, in the picture at every zoom and on the map; one undo takes
    // the whole stroke back, with the key's press.
    void aStrokeBetweenTwoTicksPaintsEveryCell_data() {
        QTest::addColumn<PictureZoom>("zoom");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("cells");
        QTest::newRow("the whole level at 6 px, 40 cells")
            << PictureZoom::Tenth << WholeLevelCell(20, 30) << WholeLevelCell(59, 30) << 40;
        QTest::newRow("a slant at 6 px")
            << PictureZoom::Tenth << WholeLevelCell(20, 30) << WholeLevelCell(59, 35) << 40;
        QTest::newRow("the map, 40 cells")
            << PictureZoom::Full << MapCell(20, 30) << MapCell(59, 30) << 40;
        // At 15 and 60 px the picture stands on the cursor's cell, whose corner is at (300, 290).
        QTest::newRow("15 px, 30 cells")
            << PictureZoom::Quarter << QPoint(307, 297) << QPoint(307 + 29 * 15, 297) << 30;
        QTest::newRow("60 px, 5 cells")
            << PictureZoom::Full << QPoint(330, 320) << QPoint(330 + 4 * 60, 320) << 5;
    }
    void aStrokeBetweenTwoTicksPaintsEveryCell() {
        QFETCH(PictureZoom, zoom);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, cells);
        TimedEditor editor;
        QVERIFY(editor.Show());
        editorState.zoom = zoom;
        editorState.cursorX = 20;
        editorState.cursorY = 30;
        editorState.view = CentredView(30, 20);
        const std::uint8_t code = '0';  // what key 1 writes

        editor.Send(QEvent::KeyPress, kOne);
        editor.Tick();
        QTest::mousePress(editor.Picture(), Qt::LeftButton, {}, from);
        QTest::mouseMove(editor.Picture(), to);
        QTest::mouseRelease(editor.Picture(), Qt::LeftButton, {}, to);
        editor.Send(QEvent::KeyRelease, kOne);
        editor.Tick();

        QCOMPARE(CellsOfCode(code), cells);
        editor.Window().UndoStep();
        QCOMPARE(CellsOfCode(code), 0);
    }

    // The editor was busy while the stroke was made: by the time it handles the drag, the key
    // is up on the keyboard (the display's key map says so), but its release waits behind the
    // drag's moves. The stroke is painted as it was made, every cell of it.
    void aStrokeHandledLateStillPaintsEveryCell() {
        auto* map = new FakeKeyboardMap;
        KeyboardStateFilter keys{std::unique_ptr<KeyboardMap>(map)};
        EditorInTemporaryFolder editor{&keys};
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.window.get()));
        editorState.zoom = PictureZoom::Tenth;
        editorState.cursorX = 20;
        editorState.cursorY = 30;
        QKeyEvent press(QEvent::KeyPress, kOne.key, {}, kOne.scanCode, 0, 0, QString());
        map->keys.set(kOne.scanCode);
        QCoreApplication::sendEvent(editor.window->windowHandle(), &press);
        editor.Tick();

        map->keys.reset(kOne.scanCode);
        FramePaintBox* picture = editor.window->GameBox;
        QTest::mousePress(picture, Qt::LeftButton, {}, WholeLevelCell(20, 30));
        QTest::mouseMove(picture, WholeLevelCell(59, 30));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, WholeLevelCell(59, 30));
        QKeyEvent release(QEvent::KeyRelease, kOne.key, {}, kOne.scanCode, 0, 0, QString());
        QCoreApplication::sendEvent(editor.window->windowHandle(), &release);
        editor.Tick();

        QCOMPARE(CellsOfCode('0'), 40);
    }

    // Without a key held a drag only moves the cursor.
    void aDragWithoutAKeyPaintsNothing() {
        TimedEditor editor;
        QVERIFY(editor.Show());
        editorState.zoom = PictureZoom::Tenth;

        QTest::mousePress(editor.Picture(), Qt::LeftButton, {}, WholeLevelCell(20, 30));
        QTest::mouseMove(editor.Picture(), WholeLevelCell(59, 30));
        QTest::mouseRelease(editor.Picture(), Qt::LeftButton, {}, WholeLevelCell(59, 30));
        editor.Tick();

        QCOMPARE(CellsOfCode('S'), kGridSize * kGridSize);
        QCOMPARE(editorState.cursorX, 59);
        QVERIFY(!editor.Window().History().CanUndo());
    }

    // A platform key held paints platforms along the stroke, counted, as its press set one.
    void aStrokeWithAMarkKeyLaysTheMark() {
        TimedEditor editor;
        QVERIFY(editor.Show());
        editorState.zoom = PictureZoom::Tenth;
        editorState.cursorX = 20;
        editorState.cursorY = 30;
        const Key p{Qt::Key_P, 33};

        editor.Send(QEvent::KeyPress, p);
        editor.Tick();
        QTest::mousePress(editor.Picture(), Qt::LeftButton, {}, WholeLevelCell(20, 30));
        QTest::mouseMove(editor.Picture(), WholeLevelCell(29, 30));
        QTest::mouseRelease(editor.Picture(), Qt::LeftButton, {}, WholeLevelCell(29, 30));
        editor.Send(QEvent::KeyRelease, p);
        editor.Tick();

        for (int column = 20; column < 30; ++column) {
            QVERIFY2(CellAt(0, 30, column).platformMark, qPrintable(QString::number(column)));
        }
        QVERIFY(!CellAt(0, 30, 30).platformMark);
        QCOMPARE(levelStore.platformCount[0], 10);
    }

    // A tile key pressed while the editor was busy and Save clicked right after: the key's
    // press waits for the tick, the click does not, yet the key acts first and is saved.
    void aClickOnSaveComesAfterTheKeysPressedBeforeIt() {
        TimedEditor editor;
        QVERIFY(editor.Show());
        editorState.cursorX = 45;
        editorState.cursorY = 45;

        editor.Send(QEvent::KeyPress, kOne);
        editor.Send(QEvent::KeyRelease, kOne);
        QTest::mouseClick(editor.Window().Save, Qt::LeftButton);

        const auto saved = std::make_unique<LevelStore>();
        QCOMPARE(LoadLevelFile(QDir::current().filePath(kLevelFileName), *saved).outcome,
                 LoadOutcome::Loaded);
        QCOMPARE(saved->cells[0][45][45].tile, std::uint8_t{'0'});
        editor.Tick();
        QCOMPARE(CellAt(0, 45, 46).tile, std::uint8_t{'S'});  // and it acted only once
    }
};

GUI_QTEST_MAIN(ExactInputTest)
#include "exact_input_test.moc"
