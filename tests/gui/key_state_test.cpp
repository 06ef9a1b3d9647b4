#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include "platform/KeyboardStateFilter.h"
#include "platform/TCSpinEdit.h"

using namespace LevelEditor;

namespace {

// One key event as a platform delivers it, with the native scan code when there is one.
struct KeyStroke {
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode = 0;
    bool autoRepeat = false;
};

KeyStroke Press(int key, Qt::KeyboardModifiers modifiers = {}, quint32 scanCode = 0) {
    return {QEvent::KeyPress, key, modifiers, scanCode, false};
}

KeyStroke Release(int key, Qt::KeyboardModifiers modifiers = {}, quint32 scanCode = 0) {
    return {QEvent::KeyRelease, key, modifiers, scanCode, false};
}

KeyStroke Repeated(KeyStroke stroke) {
    stroke.autoRepeat = true;
    return stroke;
}

// Scan codes of this machine's X server (see the key table of the platform notes).
constexpr quint32 kScanT = 28;
constexpr quint32 kScanMainOne = 10;
constexpr quint32 kScanKeypadOne = 87;

// Every virtual-key code the filter reports as down.
QList<int> KeysDown(const KeyboardStateFilter& filter) {
    QList<int> down;
    for (int code = 1; code < 256; ++code) {
        if (filter.IsKeyDown(code)) {
            down << code;
        }
    }
    return down;
}

// A window with a focused line edit and a spin edit, watched by an installed filter.
struct WatchedWindow {
    KeyboardStateFilter filter;
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    TCSpinEdit* spinEdit = new TCSpinEdit(&window);

    WatchedWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(spinEdit);
        spinEdit->SetMinValue(1);
        spinEdit->SetMaxValue(50);
        qApp->installEventFilter(&filter);
    }

    bool Show() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            return false;
        }
        field->setFocus();
        return field->hasFocus();
    }

    QWindow* Handle() const { return window.windowHandle(); }

    void Send(const KeyStroke& stroke) {
        const QString text = stroke.key < 0x7f ? QString(QChar(stroke.key)) : QString();
        QKeyEvent event(stroke.type, stroke.key, stroke.modifiers, stroke.scanCode, 0, 0, text,
                        stroke.autoRepeat);
        QCoreApplication::sendEvent(Handle(), &event);
    }
};

}  // namespace

Q_DECLARE_METATYPE(KeyStroke)

class KeyStateTest : public QObject {
    Q_OBJECT

private slots:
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
    QTest::newRow("keypad Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                 << QList<int>{0x25};
    QTest::newRow("A") << int(Qt::Key_A) << none << QList<int>{'A'};
    QTest::newRow("T") << int(Qt::Key_T) << none << QList<int>{'T'};
    QTest::newRow("Shift+T") << int(Qt::Key_T) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                             << QList<int>{'T'};
    QTest::newRow("Z") << int(Qt::Key_Z) << none << QList<int>{'Z'};
    QTest::newRow("main-row 0") << int(Qt::Key_0) << none << QList<int>{'0'};
    QTest::newRow("main-row 1") << int(Qt::Key_1) << none << QList<int>{'1'};
    QTest::newRow("main-row 9") << int(Qt::Key_9) << none << QList<int>{'9'};
    QTest::newRow("keypad 1 is no digit key")
        << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QList<int>{};
    QTest::newRow("F1") << int(Qt::Key_F1) << none << QList<int>{};
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << none << QList<int>{};
}

void KeyStateTest::keysMapToVirtualKeyCodes() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, keysDown);
    WatchedWindow watched;
    QVERIFY(watched.Show());

    QTest::keyPress(watched.Handle(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(KeysDown(watched.filter), keysDown);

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
    if (intoSpinEdit) {
        watched.spinEdit->setFocus();
        field->end(false);
    }

    QTest::keyPress(watched.Handle(), Qt::Key_3, Qt::NoModifier);

    QVERIFY(watched.filter.IsKeyDown('3'));
    QCOMPARE(field->text(), expectedText);
}

void KeyStateTest::physicalKeysAreTracked_data() {
    QTest::addColumn<QList<KeyStroke>>("strokes");
    QTest::addColumn<QList<int>>("keysDown");

    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    const auto keypad = Qt::KeyboardModifiers(Qt::KeypadModifier);
    const int cyrillicIe = 0x0415;  // what the T key gives under a Russian layout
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
    QTest::newRow("keypad 1 released while main-row 1 held, no scan codes")
        << QList<KeyStroke>{Press(Qt::Key_1), Press(Qt::Key_1, keypad), Release(Qt::Key_1, keypad)}
        << QList<int>{'1'};
    QTest::newRow("one of two keys released")
        << QList<KeyStroke>{Press(Qt::Key_T), Press(Qt::Key_Right), Release(Qt::Key_T)}
        << QList<int>{0x27};
    QTest::newRow("held with auto-repeat")
        << QList<KeyStroke>{Press(Qt::Key_T), Repeated(Release(Qt::Key_T)),
                            Repeated(Press(Qt::Key_T))}
        << QList<int>{'T'};
    QTest::newRow("auto-repeat without a first press")
        << QList<KeyStroke>{Repeated(Press(Qt::Key_T))} << QList<int>{};
    QTest::newRow("released after auto-repeat")
        << QList<KeyStroke>{Press(Qt::Key_T), Repeated(Release(Qt::Key_T)),
                            Repeated(Press(Qt::Key_T)), Release(Qt::Key_T)}
        << QList<int>{};
    QTest::newRow("released without a press")
        << QList<KeyStroke>{Release(Qt::Key_T)} << QList<int>{};
    QTest::newRow("T under a Russian layout")
        << QList<KeyStroke>{Press(cyrillicIe, {}, kScanT)} << QList<int>{'T'};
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

enum class FocusLoss { ApplicationInactive, WindowFocusOut, OtherWindowActivated };
Q_DECLARE_METATYPE(FocusLoss)

void KeyStateTest::losingTheFocusForgetsEveryKey_data() {
    QTest::addColumn<FocusLoss>("loss");

    QTest::newRow("application inactive") << FocusLoss::ApplicationInactive;
    QTest::newRow("window loses the focus") << FocusLoss::WindowFocusOut;
    QTest::newRow("another window activated") << FocusLoss::OtherWindowActivated;
}

void KeyStateTest::losingTheFocusForgetsEveryKey() {
    QFETCH(FocusLoss, loss);
    WatchedWindow watched;
    QVERIFY(watched.Show());
    QTest::keyPress(watched.Handle(), Qt::Key_T);
    QTest::keyPress(watched.Handle(), Qt::Key_Left);
    QCOMPARE(KeysDown(watched.filter), (QList<int>{0x25, 'T'}));
    QWidget otherWindow;

    switch (loss) {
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

    QCOMPARE(KeysDown(watched.filter), QList<int>{});
}

QTEST_MAIN(KeyStateTest)
#include "key_state_test.moc"
