/*
 * Checks which command keys a KeyboardStateFilter reports as held, from key events sent to a real
 * window and, in some tests, from a key map that answers beside them. Except for the layout test,
 * which hands an event straight to CommandKeyOfEvent, each test builds its own WatchedWindow, so
 * no held key passes from one row to the next. The window has to be shown before strokes are sent,
 * because they go to its native handle. With a fake map the events say what has been delivered so
 * far and the map says how the keyboard stands now, so a test can set the two at odds.
 */
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include "platform/CommandKeyOfEvent.h"
#include "platform/KeyboardStateFilter.h"
#include "platform/TCSpinEdit.h"
#include "support/FakeKeyboardMap.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// One key event as a platform delivers it, with the native scan code when there is one.
struct KeyStroke {
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    // Zero means that the event names no physical key. The filter then has only the key and its
    // modifiers to go by, and even a readable map that holds nothing does not overrule the press,
    // as the row of the made-up event shows.
    quint32 scanCode = 0;
    bool autoRepeat = false;
    QString text;  // what the key types; the key's own character when empty
};

// Press, Release and Typing fill KeyStroke by position, so a field added or moved in the struct
// has to be followed in all three.
KeyStroke Press(int key, Qt::KeyboardModifiers modifiers = {}, quint32 scanCode = 0) {
    return {QEvent::KeyPress, key, modifiers, scanCode, false, {}};
}

KeyStroke Release(int key, Qt::KeyboardModifiers modifiers = {}, quint32 scanCode = 0) {
    return {QEvent::KeyRelease, key, modifiers, scanCode, false, {}};
}

// Works on its own copy, so the same stroke can stand in a row both plain and flagged as a repeat.
KeyStroke Repeated(KeyStroke stroke) {
    stroke.autoRepeat = true;
    return stroke;
}

// Scan codes of this machine's X server (see the key table of the platform notes).
constexpr quint32 kScanT = 28;
constexpr quint32 kScanMainOne = 10;
// Both 1 keys arrive as Qt::Key_1. Only the scan code, 10 against 87, and the keypad modifier tell
// them apart.
constexpr quint32 kScanKeypadOne = 87;

// Every virtual-key code the filter reports as down.
QList<int> KeysDown(const KeyboardStateFilter& filter) {
    // The codes are collected in ascending order, whatever the order of the presses, so expected
    // lists have to be sorted by code: T pressed before Left still gives {0x25, 'T'}, that is 37
    // and then 84.
    QList<int> down;
    for (int code = 1; code < 256; ++code) {
        if (filter.IsKeyDown(code)) {
            down << code;
        }
    }
    return down;
}

// A window with a focused line edit and a spin edit, watched by an installed filter that
// follows the keys through their events, or reads a fake key map when given one.
struct WatchedWindow {
    explicit WatchedWindow(std::unique_ptr<KeyboardMap> map = nullptr) : filter(std::move(map)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(spinEdit);
        spinEdit->SetMinValue(1);
        spinEdit->SetMaxValue(50);
        // Installed on the application, the filter sees the events of every object in it, not just
        // those of this window. Qt drops a destroyed filter by itself, so nothing has to remove it
        // at the end.
        qApp->installEventFilter(&filter);
    }

    // Declared before the window and so destroyed after it: the filter is still whole for the
    // events that closing the window sends.
    KeyboardStateFilter filter;
    QWidget window;
    // Both controls are children of the window, which deletes them. The window has to stay
    // declared above them, since it is their parent at construction.
    QLineEdit* field = new QLineEdit(&window);
    TCSpinEdit* spinEdit = new TCSpinEdit(&window);

    // Returns false when the window does not become active in time or the field does not take the
    // focus. Callers verify the result, as keystrokes sent to the window would otherwise reach no
    // field.
    bool Show() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            return false;
        }
        field->setFocus();
        return field->hasFocus();
    }

    // Null until the window has been shown, so Show has to come first.
    QWindow* Handle() const { return window.windowHandle(); }

    void Send(const KeyStroke& stroke) {
        // A stroke without a text of its own types its key as a character when the key lies below
        // 0x7f: Qt::Key_T gives "T", on a release too. The Cyrillic key 0x0415 lies above that and
        // gives no text, so rows that need the letter use Typing.
        const QString text = !stroke.text.isEmpty() ? stroke.text
                             : stroke.key < 0x7f    ? QString(QChar(stroke.key))
                                                    : QString();
        QKeyEvent event(stroke.type, stroke.key, stroke.modifiers, stroke.scanCode, 0, 0, text,
                        stroke.autoRepeat);
        // Delivered at once and not queued: when Send returns, the filter has seen the event, and
        // the caller can look at the keys without running the event loop. The event stays on the
        // stack, since sendEvent does not take it over.
        QCoreApplication::sendEvent(Handle(), &event);
    }
};

// For keys whose text differs from their Qt key code, or which Send could not derive: Qt::Key_W
// typing a small "w", or a Cyrillic letter.
KeyStroke Typing(int key, quint32 scanCode, const QString& text,
                 Qt::KeyboardModifiers modifiers = {}) {
    return {QEvent::KeyPress, key, modifiers, scanCode, false, text};
}

// X11 key codes of keys by their place on a US keyboard.
constexpr quint32 kScanQ = 24;
constexpr quint32 kScanW = 25;
constexpr quint32 kScanE = 26;
constexpr quint32 kScanR = 27;
constexpr quint32 kScanP = 33;
constexpr quint32 kScanBracketLeft = 34;
constexpr quint32 kScanS = 39;
constexpr quint32 kScanZ = 52;
constexpr quint32 kScanComma = 59;
constexpr quint32 kScanPeriod = 60;
constexpr quint32 kScanMainTwo = 11;

}  // namespace

// Lets a KeyStroke, and with it a QList of them, be a column of test data. The macro specializes a
// Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(KeyStroke)

class KeyStateTest : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs a slot with the one of the same name ending in _data and calls it once per row.
    // The last three have no rows and run once each.
    void keysMapToVirtualKeyCodes_data();
    void keysMapToVirtualKeyCodes();
    void onlyKeystrokesThroughTheWindowCount_data();
    void onlyKeystrokesThroughTheWindowCount();
    void focusedControlStillGetsTheKeystroke_data();
    void focusedControlStillGetsTheKeystroke();
    void physicalKeysAreTracked_data();
    void physicalKeysAreTracked();
    void losingTheFocusForgetsEveryKey_data();
    void losingTheFocusForgetsEveryKey();
    void layoutsGiveTheirCommandKeys_data();
    void layoutsGiveTheirCommandKeys();
    void keyMapAnswersForTheMomentAsked_data();
    void keyMapAnswersForTheMomentAsked();
    void keysHeldForAnotherProgramDoNotCount();
    void aKeyPressedWhileABoxHasTheKeyboardIsTheBoxs();
    void oneReadingOfTheKeyMapServesATick();
};

void KeyStateTest::keysMapToVirtualKeyCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("keysDown");

    const Qt::KeyboardModifiers none;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << QList<int>{0x1B};
    QTest::newRow("Left") << int(Qt::Key_Left) << none << QList<int>{0x25};
    QTest::newRow("Up") << int(Qt::Key_Up) << none << QList<int>{0x26};
    QTest::newRow("Right") << int(Qt::Key_Right) << none << QList<int>{0x27};
    QTest::newRow("Down") << int(Qt::Key_Down) << none << QList<int>{0x28};
    // The keypad modifier shuts out the digits but not the arrows: keypad Left still counts as
    // 0x25, while keypad 1 further down gives no code at all.
    QTest::newRow("keypad Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                 << QList<int>{0x25};
    QTest::newRow("A") << int(Qt::Key_A) << none << QList<int>{'A'};
    QTest::newRow("T") << int(Qt::Key_T) << none << QList<int>{'T'};
    // QTest presses Shift first: it is held for selecting with the arrows.
    QTest::newRow("Shift+T") << int(Qt::Key_T) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                             << QList<int>{0x10, 'T'};
    QTest::newRow("Z") << int(Qt::Key_Z) << none << QList<int>{'Z'};
    QTest::newRow("main-row 0") << int(Qt::Key_0) << none << QList<int>{'0'};
    QTest::newRow("main-row 1") << int(Qt::Key_1) << none << QList<int>{'1'};
    QTest::newRow("main-row 9") << int(Qt::Key_9) << none << QList<int>{'9'};
    QTest::newRow("keypad 1 is no digit key")
        << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QList<int>{};
    QTest::newRow("F1") << int(Qt::Key_F1) << none << QList<int>{};
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << none << QList<int>{0x10};
}

void KeyStateTest::keysMapToVirtualKeyCodes() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, keysDown);
    WatchedWindow watched;
    QVERIFY(watched.Show());

    QTest::keyPress(watched.Handle(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(KeysDown(watched.filter), keysDown);

    // The release carries the same modifiers as the press, so that QTest lets go of Shift too.
    // Without that 0x10 would stay in the list and the comparison with the empty one would fail.
    QTest::keyRelease(watched.Handle(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(KeysDown(watched.filter), QList<int>{});
}

void KeyStateTest::onlyKeystrokesThroughTheWindowCount_data() {
    QTest::addColumn<bool>("pressThroughWindow");
    QTest::addColumn<bool>("releaseThroughWindow");
    QTest::addColumn<bool>("downAfterPress");
    QTest::addColumn<bool>("downAfterRelease");

    // A keystroke sent to a widget directly reaches the filter only on that widget and its
    // parents, which is where a real keystroke arrives after the window has had it.
    QTest::newRow("pressed and released at the window") << true << true << true << false;
    QTest::newRow("pressed at a widget only") << false << false << false << false;
    // The release does not pass through the window, so W stays down for the filter although the
    // field has had both events.
    QTest::newRow("released at a widget only") << true << false << true << true;
}

void KeyStateTest::onlyKeystrokesThroughTheWindowCount() {
    QFETCH(bool, pressThroughWindow);
    QFETCH(bool, releaseThroughWindow);
    QFETCH(bool, downAfterPress);
    QFETCH(bool, downAfterRelease);
    WatchedWindow watched;
    QVERIFY(watched.Show());

    if (pressThroughWindow) {
        QTest::keyPress(watched.Handle(), Qt::Key_W);
    } else {
        QTest::keyPress(watched.field, Qt::Key_W);
    }
    QCOMPARE(watched.filter.IsKeyDown('W'), downAfterPress);

    if (releaseThroughWindow) {
        QTest::keyRelease(watched.Handle(), Qt::Key_W);
    } else {
        QTest::keyRelease(watched.field, Qt::Key_W);
    }
    QCOMPARE(watched.filter.IsKeyDown('W'), downAfterRelease);
}

void KeyStateTest::focusedControlStillGetsTheKeystroke_data() {
    QTest::addColumn<bool>("intoSpinEdit");
    QTest::addColumn<QString>("expectedText");

    QTest::newRow("line edit") << false << "3";
    QTest::newRow("spin edit") << true << "13";
}

void KeyStateTest::focusedControlStillGetsTheKeystroke() {
    QFETCH(bool, intoSpinEdit);
    QFETCH(QString, expectedText);
    WatchedWindow watched;
    QVERIFY(watched.Show());
    watched.spinEdit->SetValue(1);
    QLineEdit* field = intoSpinEdit ? watched.spinEdit->findChild<QLineEdit*>() : watched.field;
    // The caret goes behind the 1 with nothing selected, so that the typed 3 makes 13. At the
    // front it would make 31, which the range of 1 to 50 allows as well, and over a selection just
    // 3.
    if (intoSpinEdit) {
        watched.spinEdit->setFocus();
        field->end(false);
    }

    QTest::keyPress(watched.Handle(), Qt::Key_3, Qt::NoModifier);

    // Both have to hold: the filter has noted the key, and it has let the event go on to the
    // focused control.
    QVERIFY(watched.filter.IsKeyDown('3'));
    QCOMPARE(field->text(), expectedText);
}

void KeyStateTest::physicalKeysAreTracked_data() {
    QTest::addColumn<QList<KeyStroke>>("strokes");
    QTest::addColumn<QList<int>>("keysDown");

    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    const auto keypad = Qt::KeyboardModifiers(Qt::KeypadModifier);
    const int cyrillicIe = 0x0415;  // what the T key gives under a Russian layout
    // A release need not look like its press. Here the modifiers differ, and in the rows below the
    // Qt key itself does: with T going down and 0x0415 coming up, only the scan code 28 joins the
    // two.
    QTest::newRow("Shift+T pressed, t released")
        << QList<KeyStroke>{Press(Qt::Key_T, shift), Release(Qt::Key_T)} << QList<int>{};
    QTest::newRow("Shift+T pressed, t released, with scan codes")
        << QList<KeyStroke>{Press(Qt::Key_T, shift, kScanT), Release(Qt::Key_T, {}, kScanT)}
        << QList<int>{};
    QTest::newRow("layout changed before the release")
        << QList<KeyStroke>{Press(Qt::Key_T, {}, kScanT), Release(cyrillicIe, {}, kScanT)}
        << QList<int>{};
    QTest::newRow("1 pressed, Shift+1 released as !")
        << QList<KeyStroke>{Press(Qt::Key_1, {}, kScanMainOne),
                            Release(Qt::Key_Exclam, shift, kScanMainOne)}
        << QList<int>{};
    QTest::newRow("keypad 1 released while main-row 1 held")
        << QList<KeyStroke>{Press(Qt::Key_1, {}, kScanMainOne),
                            Press(Qt::Key_1, keypad, kScanKeypadOne),
                            Release(Qt::Key_1, keypad, kScanKeypadOne)}
        << QList<int>{'1'};
    QTest::newRow("main-row 1 released while keypad 1 held")
        << QList<KeyStroke>{Press(Qt::Key_1, keypad, kScanKeypadOne),
                            Press(Qt::Key_1, {}, kScanMainOne),
                            Release(Qt::Key_1, {}, kScanMainOne)}
        << QList<int>{};
    // Without scan codes the keypad modifier alone keeps the two keys apart, and the keypad's
    // release must leave the main-row 1 down.
    QTest::newRow("keypad 1 released while main-row 1 held, no scan codes")
        << QList<KeyStroke>{Press(Qt::Key_1), Press(Qt::Key_1, keypad), Release(Qt::Key_1, keypad)}
        << QList<int>{'1'};
    QTest::newRow("one of two keys released")
        << QList<KeyStroke>{Press(Qt::Key_T), Press(Qt::Key_Right), Release(Qt::Key_T)}
        << QList<int>{0x27};
    // A flagged release does not lift the key, as the finger is still on it.
    QTest::newRow("held with auto-repeat")
        << QList<KeyStroke>{Press(Qt::Key_T), Repeated(Release(Qt::Key_T)),
                            Repeated(Press(Qt::Key_T))}
        << QList<int>{'T'};
    // A flagged press on its own does not put a key down: it belongs to a press that the filter
    // never had.
    QTest::newRow("auto-repeat without a first press")
        << QList<KeyStroke>{Repeated(Press(Qt::Key_T))} << QList<int>{};
    QTest::newRow("released after auto-repeat")
        << QList<KeyStroke>{Press(Qt::Key_T), Repeated(Release(Qt::Key_T)),
                            Repeated(Press(Qt::Key_T)), Release(Qt::Key_T)}
        << QList<int>{};
    QTest::newRow("released without a press")
        << QList<KeyStroke>{Release(Qt::Key_T)} << QList<int>{};
    QTest::newRow("T under a Russian layout")
        << QList<KeyStroke>{Typing(cyrillicIe, kScanT, QStringLiteral("е"))} << QList<int>{'T'};
    // Shift is only a modifier of this stroke and was not pressed as a key, so 0x10 is missing
    // here, unlike in the Shift+T row, where QTest presses it.
    QTest::newRow("Shift+1 giving !")
        << QList<KeyStroke>{Press(Qt::Key_Exclam, shift, kScanMainOne)} << QList<int>{'1'};
    QTest::newRow("the key of 1 giving & under a French layout")
        << QList<KeyStroke>{Press(Qt::Key_Ampersand, {}, kScanMainOne)} << QList<int>{'1'};
    QTest::newRow("keypad 1 without Num Lock")
        << QList<KeyStroke>{Press(Qt::Key_End, keypad, kScanKeypadOne)} << QList<int>{};
    QTest::newRow("a key that is no command key")
        << QList<KeyStroke>{Press(Qt::Key_BracketLeft, {}, 34)} << QList<int>{};
    QTest::newRow("pressed and released between two looks")
        << QList<KeyStroke>{Press(Qt::Key_S), Release(Qt::Key_S)} << QList<int>{};
}

void KeyStateTest::physicalKeysAreTracked() {
    QFETCH(QList<KeyStroke>, strokes);
    QFETCH(QList<int>, keysDown);
    WatchedWindow watched;
    QVERIFY(watched.Show());

    for (const KeyStroke& stroke : strokes) {
        watched.Send(stroke);
    }

    QCOMPARE(KeysDown(watched.filter), keysDown);
}

// The ways in which the keyboard leaves the watched window in the test below. ApplicationInactive
// is the one that has to empty the list of held keys.
enum class FocusLoss { ApplicationInactive, WindowFocusOut, OtherWindowActivated };
Q_DECLARE_METATYPE(FocusLoss)

// A box (a message, a question) has the keyboard: Escape or Return there answers it and is no
// command, and a press of the same key made before the box came up is forgotten, since Qt drops
// its release on the window behind the box. The key counts again once pressed in the window.
void KeyStateTest::aKeyPressedWhileABoxHasTheKeyboardIsTheBoxs() {
    auto map = std::make_unique<FakeKeyboardMap>();
    // The map is about to be moved into the window's filter. This pointer keeps it within reach
    // and is valid for as long as watched lives.
    FakeKeyboardMap* keyMap = map.get();
    WatchedWindow watched(std::move(map));
    QVERIFY(watched.Show());
    // The map holds the key from here to the end, so each change in the answers below comes from
    // the events and the box, not from the keyboard.
    keyMap->keys = HeldKeys({9});  // Escape's place on this machine's keyboard
    watched.Send(Press(Qt::Key_Escape, {}, 9));
    QCOMPARE(KeysDown(watched.filter), QList<int>{0x1B});

    // The box is a child of the watched window but lives on the stack. Declared after watched, it
    // is destroyed first and leaves its parent before the parent deletes its children.
    QDialog box(&watched.window);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The press below tests something only if Qt counts the box as modal when it arrives, so that
    // is made sure of first.
    QVERIFY(QGuiApplication::modalWindow() != nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, {}, 9, 0, 0);
    QCoreApplication::sendEvent(box.windowHandle(), &press);
    box.hide();

    QCOMPARE(KeysDown(watched.filter), QList<int>{});  // still held, but the box's
    // The release and the new press go to the window itself. The box being gone is not enough to
    // make the held key count again.
    watched.Send(Release(Qt::Key_Escape, {}, 9));
    watched.Send(Press(Qt::Key_Escape, {}, 9));
    QCOMPARE(KeysDown(watched.filter), QList<int>{0x1B});
}

void KeyStateTest::losingTheFocusForgetsEveryKey_data() {
    QTest::addColumn<FocusLoss>("loss");
    QTest::addColumn<QList<int>>("keysDown");

    // Only another program can take releases away from us; between the editor's own windows
    // (a message box over the main window) every keystroke still arrives.
    QTest::newRow("another program takes the keyboard")
        << FocusLoss::ApplicationInactive << QList<int>{};
    QTest::newRow("the window's focus moves away")
        << FocusLoss::WindowFocusOut << QList<int>{0x25, 'T'};
    QTest::newRow("another window of the editor activated")
        << FocusLoss::OtherWindowActivated << QList<int>{0x25, 'T'};
}

void KeyStateTest::losingTheFocusForgetsEveryKey() {
    QFETCH(FocusLoss, loss);
    QFETCH(QList<int>, keysDown);
    WatchedWindow watched;
    QVERIFY(watched.Show());
    QTest::keyPress(watched.Handle(), Qt::Key_T);
    QTest::keyPress(watched.Handle(), Qt::Key_Left);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The check itself makes sure that there are two held keys to forget.
    QCOMPARE(KeysDown(watched.filter), (QList<int>{0x25, 'T'}));
    // Declared outside the switch so that it is still open and active when the keys are compared
    // at the end.
    QWidget otherWindow;

    switch (loss) {
        // Emitting the signal runs whatever is connected to it but does not change the state that
        // Qt itself keeps, so no second program is needed.
        case FocusLoss::ApplicationInactive:
            // What the platform reports when another program takes the keyboard.
            emit qApp->applicationStateChanged(Qt::ApplicationInactive);
            break;
        case FocusLoss::WindowFocusOut: {
            QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(watched.Handle(), &focusOut);
            break;
        }
        case FocusLoss::OtherWindowActivated:
            otherWindow.show();
            otherWindow.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
            break;
    }

    QCOMPARE(KeysDown(watched.filter), keysDown);
}

void KeyStateTest::layoutsGiveTheirCommandKeys_data() {
    QTest::addColumn<KeyStroke>("stroke");
    QTest::addColumn<int>("commandKey");

    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    const auto keypad = Qt::KeyboardModifiers(Qt::KeypadModifier);
    const int none = kNoVirtualKey;
    // Latin letters count as the layout places them; punctuation is no command key wherever
    // it lies.
    QTest::newRow("Dvorak: ' on the Q key") << Typing(Qt::Key_Apostrophe, kScanQ, "'") << none;
    QTest::newRow("Dvorak: , on the W key") << Typing(Qt::Key_Comma, kScanW, ",") << none;
    QTest::newRow("Dvorak: . on the E key") << Typing(Qt::Key_Period, kScanE, ".") << none;
    QTest::newRow("Dvorak: ; on the Z key") << Typing(Qt::Key_Semicolon, kScanZ, ";") << none;
    // The layout decides for Latin letters: the key in the place of R types p here and gives 'P',
    // not 'R'.
    QTest::newRow("Dvorak: p on the R key") << Typing(Qt::Key_P, kScanR, "p") << int('P');
    QTest::newRow("Dvorak: o on the S key") << Typing(Qt::Key_O, kScanS, "o") << int('O');
    QTest::newRow("Dvorak: w on the comma key") << Typing(Qt::Key_W, kScanComma, "w") << int('W');
    QTest::newRow("Colemak: ; on the P key") << Typing(Qt::Key_Semicolon, kScanP, ";") << none;
    QTest::newRow("Colemak: p on the R key") << Typing(Qt::Key_P, kScanR, "p") << int('P');
    QTest::newRow("German: u umlaut on the [ key")
        << Typing(0xDC, kScanBracketLeft, QStringLiteral("ü")) << none;
    // Letters of another script count by their place.
    QTest::newRow("Russian: ц on the W key")
        << Typing(0x0426, kScanW, QStringLiteral("ц")) << int('W');
    QTest::newRow("Russian: Shift+Ц on the W key")
        << Typing(0x0426, kScanW, QStringLiteral("Ц"), shift) << int('W');
    QTest::newRow("Russian: х on the [ key")
        << Typing(0x0425, kScanBracketLeft, QStringLiteral("х")) << none;
    QTest::newRow("Russian: ю on the . key")
        << Typing(0x042E, kScanPeriod, QStringLiteral("ю")) << none;
    QTest::newRow("Greek: ς on the W key")
        << Typing(0x03A3, kScanW, QStringLiteral("ς")) << int('W');
    // The digit row counts by place whatever it types.
    QTest::newRow("Shift+1 giving !")
        << Typing(Qt::Key_Exclam, kScanMainOne, "!", shift) << int('1');
    QTest::newRow("French: & on the 1 key")
        << Typing(Qt::Key_Ampersand, kScanMainOne, "&") << int('1');
    // The typed character is a letter, but the place in the digit row decides, so the key gives
    // '2'.
    QTest::newRow("Czech: e caron on the 2 key")
        << Typing(0x011A, kScanMainTwo, QStringLiteral("ě")) << int('2');
    QTest::newRow("keypad 1") << Typing(Qt::Key_1, kScanKeypadOne, "1", keypad) << none;
}

void KeyStateTest::layoutsGiveTheirCommandKeys() {
    QFETCH(KeyStroke, stroke);
    QFETCH(int, commandKey);
    // The text goes in as the row gives it, without the default that Send would add. No window or
    // filter takes part.
    const QKeyEvent event(stroke.type, stroke.key, stroke.modifiers, stroke.scanCode, 0, 0,
                          stroke.text);
    QCOMPARE(CommandKeyOfEvent(event), commandKey);
}

void KeyStateTest::keyMapAnswersForTheMomentAsked_data() {
    QTest::addColumn<QList<KeyStroke>>("strokes");
    QTest::addColumn<QList<quint32>>("heldInMap");
    QTest::addColumn<bool>("mapReadable");
    QTest::addColumn<QList<int>>("keysDown");

    const KeyStroke pressW = Press(Qt::Key_W, {}, kScanW);
    const KeyStroke releaseW = Release(Qt::Key_W, {}, kScanW);
    // The events are those delivered so far; the map is the keyboard now.
    QTest::newRow("held") << QList<KeyStroke>{pressW} << QList<quint32>{kScanW} << true
                          << QList<int>{'W'};
    // No release event has come, yet the key counts as up: the map overrules a press that the
    // events still hold. The next row is the reverse, where the map alone cannot put a key down. A
    // key with a scan code needs both.
    QTest::newRow("released during a sound, the release still queued")
        << QList<KeyStroke>{pressW} << QList<quint32>{} << true << QList<int>{};
    QTest::newRow("pressed again during a sound: it counts once its press arrives")
        << QList<KeyStroke>{pressW, releaseW} << QList<quint32>{kScanW} << true << QList<int>{};
    QTest::newRow("down, but no event has said yet which key it is")
        << QList<KeyStroke>{} << QList<quint32>{kScanW} << true << QList<int>{};
    QTest::newRow("a key that is no command key")
        << QList<KeyStroke>{Typing(Qt::Key_Comma, kScanW, ",")} << QList<quint32>{kScanW} << true
        << QList<int>{};
    QTest::newRow("a Russian letter") << QList<KeyStroke>{Typing(0x0426, kScanW, "ц")}
                                      << QList<quint32>{kScanW} << true << QList<int>{'W'};
    // With nothing held in a readable map, T still counts as down, because the stroke has no scan
    // code to look up there.
    QTest::newRow("a made-up event without a key code")
        << QList<KeyStroke>{Press(Qt::Key_T)} << QList<quint32>{} << true << QList<int>{'T'};
    QTest::newRow("a map that cannot be read leaves it to the events")
        << QList<KeyStroke>{pressW} << QList<quint32>{} << false << QList<int>{'W'};
}

void KeyStateTest::keyMapAnswersForTheMomentAsked() {
    QFETCH(QList<KeyStroke>, strokes);
    QFETCH(QList<quint32>, heldInMap);
    QFETCH(bool, mapReadable);
    QFETCH(QList<int>, keysDown);
    auto map = std::make_unique<FakeKeyboardMap>();
    // The map is set up before it is moved into the filter, since this test keeps no pointer to it
    // afterwards.
    map->keys = HeldKeys(heldInMap);
    map->readable = mapReadable;
    WatchedWindow watched(std::move(map));
    QVERIFY(watched.Show());

    for (const KeyStroke& stroke : strokes) {
        watched.Send(stroke);
    }

    QCOMPARE(KeysDown(watched.filter), keysDown);
}

void KeyStateTest::keysHeldForAnotherProgramDoNotCount() {
    auto map = std::make_unique<FakeKeyboardMap>();
    map->keys = HeldKeys({kScanW});
    WatchedWindow watched(std::move(map));
    QVERIFY(watched.Show());
    watched.Send(Press(Qt::Key_W, {}, kScanW));
    QVERIFY(watched.filter.IsKeyDown('W'));

    // What the platform reports when another program takes the keyboard: W, still held, is
    // now typed there, and counts for the editor again only when it is pressed here again.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    // The wait makes the next look read the map again instead of sharing an earlier reading. The
    // map still has W held, so the answer "up" comes from the filter having forgotten the key.
    QTest::qSleep(5);
    QVERIFY(!watched.filter.IsKeyDown('W'));
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    // Coming back to the editor does not restore the key, even though the map still shows it down.
    // Only the press sent next does.
    QVERIFY(!watched.filter.IsKeyDown('W'));
    watched.Send(Press(Qt::Key_W, {}, kScanW));
    QVERIFY(watched.filter.IsKeyDown('W'));
}

void KeyStateTest::oneReadingOfTheKeyMapServesATick() {
    auto owned = std::make_unique<FakeKeyboardMap>();
    // The filter owns the map from the next line on. The reference stays good because moving the
    // unique_ptr does not move the map.
    FakeKeyboardMap& map = *owned;
    WatchedWindow watched(std::move(owned));
    QVERIFY(watched.Show());
    watched.Send(Press(Qt::Key_W, {}, kScanW));
    map.keys = HeldKeys({kScanW});
    // Showing the window may already have read the map, so the test counts from here and compares
    // differences only.
    const int readsBefore = map.reads;  // a change of the focus window reads it too

    // The 25 looks of a tick in quick succession share one reading...
    for (int look = 0; look < 25; ++look) {
        // The press sent above makes the first look read the map; the other 24 have to come soon
        // enough after it to share that reading.
        QVERIFY(watched.filter.IsKeyDown('W'));
    }
    QCOMPARE(map.reads - readsBefore, 1);

    // ...while a look after the program was blocked (a sound) reads the map again...
    map.keys.reset();
    QTest::qSleep(5);
    QVERIFY(!watched.filter.IsKeyDown('W'));
    QCOMPARE(map.reads - readsBefore, 2);

    // ...and so does a look after a key event, which says the keyboard has changed.
    map.keys = HeldKeys({kScanW});
    // The stroke is flagged as a repeat, so it is no new press, and still it makes the next look
    // read the map. W counts again because the map holds it and no release event or loss of the
    // keyboard has come since its first press.
    watched.Send(Repeated(Press(Qt::Key_W, {}, kScanW)));
    QVERIFY(watched.filter.IsKeyDown('W'));
    QCOMPARE(map.reads - readsBefore, 3);
}

// The test class with its Q_OBJECT stands in this .cpp, so the code that moc generates for it has
// to be included here, after the class, or its meta-object would be missing at link time.
GUI_QTEST_MAIN(KeyStateTest)
#include "key_state_test.moc"
