// Key events as the platform delivers them, through the real key filter, with ticks of the
// keyboard commands between them: how often each kind of key acts for taps, holds, repeats and
// presses made while a box has the keyboard.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QWindow>
#include <QtTest>
#include <array>
#include <chrono>
#include <memory>

#include "app/CommandKeyFilter.h"
#include "editing/KeyboardCommands.h"
#include "level/LevelStore.h"
#include "platform/KeyboardStateFilter.h"
#include "session/EditorState.h"
#include "support/EditorControlsFixture.h"
#include "support/FakeKeyboardMap.h"
#include "support/GuiTestMain.h"
#include "support/RecordingSoundPlayer.h"

using namespace LevelEditor;

namespace {

const QString kStep = QString::fromLatin1(kStepSound);
const QString kClick = QString::fromLatin1(kClickSound);

// What happens between two looks of the commands, or a look itself.
enum class Step {
    Press,            // the key goes down in the editor's window
    Release,          // the key comes up, and the window hears of it
    UpUnheard,        // the key comes up while the editor is busy: its release is still queued
    Repeat,           // the platform repeats the held key: a release and a press, both flagged
    UnflaggedRepeat,  // the same pair with the same time stamp, which Qt did not flag
    PressUnderBox,    // the key goes down while a question has the keyboard, which it answers
    Tick,             // the commands look, a tick's time after the last step
    PastDelay,        // the repeat delay passes
};
using Steps = QList<Step>;

// The kinds of command key, by one key of each.
enum class KeyKind { Toggle, TileKey, Arrow, PaletteKey };

struct KindKey {
    const char* name;
    Qt::Key key;
    quint32 scanCode;  // its place on this machine's keyboard
};

KindKey KeyOfKind(KeyKind kind) {
    switch (kind) {
        case KeyKind::Toggle:
            return {"toggle P", Qt::Key_P, 33};
        case KeyKind::TileKey:
            return {"tile key S", Qt::Key_S, 39};
        case KeyKind::Arrow:
            return {"arrow Right", Qt::Key_Right, 114};
        case KeyKind::PaletteKey:
            return {"palette key T", Qt::Key_T, 28};
    }
    return {};
}

constexpr std::chrono::milliseconds kTickTime{25};
constexpr std::chrono::milliseconds kRepeatDelay{500};

// The editor's window with the real key filter reading a key map the test sets, on a clock the
// test moves on (a tick's time at each tick), the keyboard commands, and counts of what each
// kind of key did.
class KeyboardBench {
public:
    KeyboardBench() : map_(new FakeKeyboardMap), filter_(std::unique_ptr<KeyboardMap>(map_)) {
        ResetLevelStore();
        editorState = EditorState{};
        editorState.cursorX = 45;
        editorState.cursorY = 45;
        filter_.SetRepeatDelay(kRepeatDelay);
        filter_.SetClock(Clock());
        qApp->installEventFilter(&filter_);
    }
    ~KeyboardBench() { qApp->removeEventFilter(&filter_); }

    bool Show() {
        fixture_.window.show();
        fixture_.window.activateWindow();
        return QTest::qWaitForWindowActive(&fixture_.window);
    }

    void Run(const Steps& steps, const KindKey& key, Qt::KeyboardModifiers modifiers = {}) {
        modifiers_ = modifiers;
        for (const Step step : steps) {
            RunStep(step, key);
        }
    }

    // A tick: the keyboard commands look. The cursor's cell is cleared first, so that a tile
    // key's acting shows as its code in the cell.
    void Tick() {
        // A look after time has passed reads the key map again, as after a sound.
        QTest::qSleep(3);
        now_ += kTickTime;
        CursorCell().tile = '?';
        ApplyKeyboardCommands(filter_, sound_, fixture_.controls);
        if (CursorCell().tile == 'S') {
            ++tileWrites_;
        }
    }

    // How often the kind's key acted: the toggles and palette keys by their sounds, the arrow by
    // the cells the cursor moved, the tile key by the looks that wrote its code.
    int ActsOf(KeyKind kind) const {
        switch (kind) {
            case KeyKind::Toggle:
                return static_cast<int>(sound_.played.count(kClick));
            case KeyKind::TileKey:
                return tileWrites_;
            case KeyKind::Arrow:
                return editorState.cursorX - 45;
            case KeyKind::PaletteKey:
                return static_cast<int>(sound_.played.count(kStep));
        }
        return -1;
    }

    void Send(QWindow* window, QEvent::Type type, const KindKey& key, bool autoRepeat,
              quint64 timestamp) {
        QKeyEvent event(type, key.key, modifiers_, key.scanCode, 0, 0, QString(), autoRepeat);
        event.setTimestamp(timestamp);
        QCoreApplication::sendEvent(window, &event);
    }
    void Send(QEvent::Type type, const KindKey& key, bool autoRepeat = false) {
        Send(fixture_.window.windowHandle(), type, key, autoRepeat, NextTime());
    }

    QWindow* Window() const { return fixture_.window.windowHandle(); }
    int CloseRequests() const { return fixture_.window.closeRequests; }
    void Hold(quint32 scanCode, bool down) { map_->keys.set(scanCode, down); }
    quint64 NextTime() { return time_ += 40; }
    // The clock the key filters measure the repeat delay on.
    KeyClock Clock() {
        return [this] { return now_; };
    }

private:
    void RunStep(Step step, const KindKey& key) {
        switch (step) {
            case Step::Press:
                Hold(key.scanCode, true);
                Send(QEvent::KeyPress, key);
                break;
            case Step::Release:
                Hold(key.scanCode, false);
                Send(QEvent::KeyRelease, key);
                break;
            case Step::UpUnheard:
                Hold(key.scanCode, false);
                break;
            case Step::Repeat:
            case Step::UnflaggedRepeat: {
                const bool flagged = step == Step::Repeat;
                const quint64 time = NextTime();
                Send(Window(), QEvent::KeyRelease, key, flagged, time);
                Send(Window(), QEvent::KeyPress, key, flagged, time);
                break;
            }
            case Step::PressUnderBox:
                PressUnderBox(key);
                break;
            case Step::Tick:
                Tick();
                break;
            case Step::PastDelay:
                now_ += kRepeatDelay;
                break;
        }
    }

    void PressUnderBox(const KindKey& key) {
        QDialog box(&fixture_.window);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        Hold(key.scanCode, true);
        Send(box.windowHandle(), QEvent::KeyPress, key, false, NextTime());
    }

    FakeKeyboardMap* map_;  // owned by the filter
    KeyboardStateFilter filter_;
    EditorControlsFixture fixture_;
    RecordingSoundPlayer sound_;
    int tileWrites_ = 0;
    quint64 time_ = 1000;
    std::chrono::milliseconds now_{0};
    Qt::KeyboardModifiers modifiers_;
};

}  // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(KeyKind)

class KeyPressesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void eachKindActsAsOftenAsPressedOrHeld_data();
    void eachKindActsAsOftenAsPressedOrHeld();
    void pressesActInTheOrderPressed_data();
    void pressesActInTheOrderPressed();
    void escapePressedAndReleasedAtOnceCloses();
    void aPressLeftWhenATickStopsActsAtTheNext();
    void chordsActOncePerPressUnlessTheyRepeat_data();
    void chordsActOncePerPressUnlessTheyRepeat();
};

void KeyPressesTest::eachKindActsAsOftenAsPressedOrHeld_data() {
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("acts");

    using enum Step;
    // How often each kind acts: a toggle once per press; the others once per press, and once
    // more at every later look while held past the repeat delay. The tile key counts the looks
    // that wrote its code.
    struct Sequence {
        const char* name;
        Steps steps;
        int toggle, tileKey, arrow, paletteKey;
    };
    const Sequence sequences[] = {
        {"a tap between two ticks", {Press, Release, Tick}, 1, 1, 1, 1},
        {"a tap whose release is still queued at the tick",
         {Press, UpUnheard, Tick, Release, Tick},
         1,
         1,
         1,
         1},
        {"two taps between two ticks", {Press, Release, Press, Release, Tick}, 2, 1, 2, 2},
        {"a tap over five ticks", {Press, Tick, Tick, Tick, Tick, Tick, Release, Tick}, 1, 1, 1, 1},
        {"a hold past the repeat delay",
         {Press, Tick, PastDelay, Tick, Tick, Tick, Tick, Release, Tick},
         1,
         5,
         5,
         5},
        {"a tap with the platform's repeats",
         {Press, Tick, Repeat, Tick, Repeat, Tick, Release, Tick},
         1,
         1,
         1,
         1},
        {"a hold with the platform's repeats",
         {Press, Tick, PastDelay, Repeat, Tick, Repeat, Tick, Release, Tick},
         1,
         3,
         3,
         3},
        {"a repeat without the flag",
         {Press, Tick, PastDelay, UnflaggedRepeat, Tick, UnflaggedRepeat, Tick, Release, Tick},
         1,
         3,
         3,
         3},
        {"a press under a box, held after the box",
         {PressUnderBox, Tick, PastDelay, UnflaggedRepeat, Tick, Repeat, Tick, Release, Tick},
         0,
         0,
         0,
         0},
        {"pressed again after the box", {PressUnderBox, Release, Press, Release, Tick}, 1, 1, 1, 1},
        {"a release without a press", {Release, Tick}, 0, 0, 0, 0},
    };
    for (const Sequence& sequence : sequences) {
        const std::pair<KeyKind, int> kinds[] = {{KeyKind::Toggle, sequence.toggle},
                                                 {KeyKind::TileKey, sequence.tileKey},
                                                 {KeyKind::Arrow, sequence.arrow},
                                                 {KeyKind::PaletteKey, sequence.paletteKey}};
        for (const auto& [kind, acts] : kinds) {
            QTest::addRow("%s: %s", KeyOfKind(kind).name, sequence.name)
                << kind << sequence.steps << acts;
        }
    }
}

void KeyPressesTest::eachKindActsAsOftenAsPressedOrHeld() {
    QFETCH(KeyKind, kind);
    QFETCH(Steps, steps);
    QFETCH(int, acts);
    KeyboardBench bench;
    QVERIFY(bench.Show());

    bench.Run(steps, KeyOfKind(kind));

    QCOMPARE(bench.ActsOf(kind), acts);
}

void KeyPressesTest::pressesActInTheOrderPressed_data() {
    QTest::addColumn<bool>("rightFirst");
    QTest::addColumn<int>("platformColumn");

    // Both tapped while the editor was busy (a sound played): the platform goes where the
    // cursor was when P was pressed.
    QTest::newRow("Right, then P") << true << 46;
    QTest::newRow("P, then Right") << false << 45;
}

void KeyPressesTest::pressesActInTheOrderPressed() {
    QFETCH(bool, rightFirst);
    QFETCH(int, platformColumn);
    KeyboardBench bench;
    QVERIFY(bench.Show());
    const KindKey right = KeyOfKind(KeyKind::Arrow);
    const KindKey p = KeyOfKind(KeyKind::Toggle);

    for (const KindKey& key : rightFirst ? std::array{right, p} : std::array{p, right}) {
        bench.Send(QEvent::KeyPress, key);
        bench.Send(QEvent::KeyRelease, key);
    }
    bench.Tick();

    QCOMPARE(editorState.cursorX, 46);
    QCOMPARE(levelStore.platformCount[0], 1);
    QVERIFY(CellAt(0, 45, platformColumn).platformMark);
}

// xdotool's "key Escape" sends the press and the release at once: the editor closes.
void KeyPressesTest::escapePressedAndReleasedAtOnceCloses() {
    KeyboardBench bench;
    QVERIFY(bench.Show());
    const KindKey escape{"Escape", Qt::Key_Escape, 9};

    bench.Send(QEvent::KeyPress, escape);
    bench.Send(QEvent::KeyRelease, escape);
    bench.Tick();

    QTRY_COMPARE(bench.CloseRequests(), 1);
}

// At the limit of platforms a P press stops the tick; the presses after it act at the next.
void KeyPressesTest::aPressLeftWhenATickStopsActsAtTheNext() {
    KeyboardBench bench;
    QVERIFY(bench.Show());
    levelStore.platformCount[0] = kPlacementLimit;
    const KindKey p = KeyOfKind(KeyKind::Toggle);
    const KindKey right = KeyOfKind(KeyKind::Arrow);
    for (const KindKey& key : {p, right}) {
        bench.Send(QEvent::KeyPress, key);
        bench.Send(QEvent::KeyRelease, key);
    }

    bench.Tick();
    QCOMPARE(editorState.cursorX, 45);
    bench.Tick();
    QCOMPARE(editorState.cursorX, 46);
    QVERIFY(!CellAt(0, 45, 45).platformMark);
    QCOMPARE(levelStore.platformCount[0], kPlacementLimit);
}

void KeyPressesTest::chordsActOncePerPressUnlessTheyRepeat_data() {
    QTest::addColumn<bool>("levelKey");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("acts");

    using enum Step;
    // Ctrl+H shows and hides the map: held, it acts once per press. Page Down goes on paging
    // once held past the repeat delay.
    const Steps tap{Press, Release};
    const Steps flagged{Press, PastDelay, Repeat, Repeat, Release};
    const Steps unflagged{Press, PastDelay, UnflaggedRepeat, UnflaggedRepeat, Release};
    const Steps early{Press, Repeat, Tick, Repeat, Release};
    QTest::newRow("Ctrl+H tapped") << false << tap << 1;
    QTest::newRow("Ctrl+H tapped twice") << false << (tap + tap) << 2;
    QTest::newRow("Ctrl+H held, repeats flagged") << false << flagged << 1;
    QTest::newRow("Ctrl+H held, repeats without the flag") << false << unflagged << 1;
    QTest::newRow("Page Down held, repeats flagged") << true << flagged << 3;
    QTest::newRow("Page Down held, repeats without the flag") << true << unflagged << 3;
    QTest::newRow("Page Down, repeats before the delay") << true << early << 1;
}

void KeyPressesTest::chordsActOncePerPressUnlessTheyRepeat() {
    QFETCH(bool, levelKey);
    QFETCH(Steps, steps);
    QFETCH(int, acts);
    KeyboardBench bench;
    QVERIFY(bench.Show());
    CommandKeyFilter chords;
    chords.SetRepeatDelay(kRepeatDelay);
    chords.SetClock(bench.Clock());
    qApp->installEventFilter(&chords);
    int chordsPressed = 0;
    connect(&chords, &CommandKeyFilter::ChordPressed, this, [&] { ++chordsPressed; });
    const Qt::KeyboardModifiers modifiers = levelKey ? Qt::NoModifier : Qt::ControlModifier;
    const KindKey key =
        levelKey ? KindKey{"Page Down", Qt::Key_PageDown, 117} : KindKey{"H", Qt::Key_H, 43};

    bench.Run(steps, key, modifiers);

    qApp->removeEventFilter(&chords);
    QCOMPARE(chordsPressed, acts);
}

GUI_QTEST_MAIN(KeyPressesTest)
#include "key_presses_test.moc"
