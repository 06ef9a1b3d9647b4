/*
 * Drives a TCSpinEdit through direct calls, key presses, mouse clicks, wheel turns and loss of
 * focus, and checks which texts it shows and how often it emits OnChange. Each test takes its rows
 * from the _data function of the same name and builds a fresh fixture, which starts recording once
 * the limits and the first text are in place. Most tests then make one kind of input and compare
 * the recorded texts with the row's list, where an empty list means that nothing was emitted. The
 * last test connects a second handler that reads the value back while the change is still being
 * reported.
 */
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "platform/TCSpinEdit.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// A spin edit that lets the tests find where its arrow buttons are drawn.
class ProbedSpinEdit : public TCSpinEdit {
public:
    using TCSpinEdit::TCSpinEdit;

    // The rectangle comes from the current style and the widget's present size, so the window has
    // to be laid out before this is called. The point is in the edit's own coordinates, which is
    // what QTest::mouseClick expects. initStyleOption is protected, hence the derived class.
    QPoint ArrowCentre(QStyle::SubControl arrow) const {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, this).center();
    }
};

// A spin edit in a small window next to a button that can take the focus away from it, with
// a record of the text the edit showed each time it emitted OnChange.
struct SpinEditFixture {
    // Declared first because the widgets below take it as their parent while the members are
    // initialised in order. As the parent it also deletes them, so the fixture has no destructor
    // of its own.
    QWidget window;
    ProbedSpinEdit* edit = new ProbedSpinEdit(&window);
    // The line edit inside the spin box. Through it a test reads the raw text without calling
    // Value(), which may itself change what is shown.
    QLineEdit* field = edit->findChild<QLineEdit*>();
    QLineEdit* other = new QLineEdit(&window);
    QStringList textsAtChange;

    // The connection is made last, so nothing emitted while the limits and the first text are set
    // gets into the record. The text goes in after the limits, so it is what the test starts from
    // even when it lies outside them, such as "9" with limits 1 to 4.
    SpinEditFixture(int minValue, int maxValue, const QString& shownText) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetMinValue(minValue);
        edit->SetMaxValue(maxValue);
        field->setText(shownText);  // not validated: any text can be put in for a test
        QObject::connect(edit, &TCSpinEdit::OnChange, [this] { textsAtChange << field->text(); });
    }
};

}  // namespace

// Qt Test finds these slots by name: it runs the _data slot first, then calls the slot without
// that suffix once for each row. A renamed test needs its _data slot renamed with it.
class SpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void settingTheValueShowsItLimited_data();
    void settingTheValueShowsItLimited();
    void readingTheValueConvertsTheText_data();
    void readingTheValueConvertsTheText();
    void typingEmitsAtEveryChange_data();
    void typingEmitsAtEveryChange();
    void steppingGoesThroughTheLimits_data();
    void steppingGoesThroughTheLimits();
    void arrowButtonsStepByOne_data();
    void arrowButtonsStepByOne();
    void everyWayOfSteppingStepsByOne_data();
    void everyWayOfSteppingStepsByOne();
    void leavingTheFieldLimitsTheText_data();
    void leavingTheFieldLimitsTheText();
    void handlerReadingTheValueSeesTypedAndShownValues_data();
    void handlerReadingTheValueSeesTypedAndShownValues();
};

// The new value is limited first and then compared with the shown text, and only a difference
// emits. With limits 1 to 4, setting 7 gives 4: over a shown "4" nothing is emitted, over a typed
// "9" the text becomes "4" and is emitted once.
void SpinEditTest::settingTheValueShowsItLimited_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<int>("newValue");
    QTest::addColumn<QStringList>("textsAtChange");

    const QStringList none;
    QTest::newRow("within the limits") << 1 << 4 << "1" << 3 << QStringList{"3"};
    QTest::newRow("typed 9 gives way to the maximum") << 1 << 4 << "9" << 9 << QStringList{"4"};
    QTest::newRow("above the maximum already shown") << 1 << 4 << "4" << 7 << none;
    QTest::newRow("the value already shown") << 1 << 4 << "2" << 2 << none;
    QTest::newRow("below the minimum") << 1 << 4 << "2" << -5 << QStringList{"1"};
    QTest::newRow("below the minimum already shown") << 1 << 4 << "1" << 0 << none;
    // Equal limits switch limiting off instead of pinning the value to 5, so 9 and -3 are both
    // shown as given.
    QTest::newRow("equal limits: no limiting above") << 5 << 5 << "5" << 9 << QStringList{"9"};
    QTest::newRow("equal limits: no limiting below") << 5 << 5 << "5" << -3 << QStringList{"-3"};
    QTest::newRow("loaded count 80, showing 10") << 1 << 50 << "10" << 80 << QStringList{"50"};
    QTest::newRow("loaded count 80, showing 50") << 1 << 50 << "50" << 80 << none;
    // Exactly one emission is expected: the unreadable "x" is replaced by "2" directly, without
    // the minimum being shown in between.
    QTest::newRow("from a text that is no number") << 1 << 4 << "x" << 2 << QStringList{"2"};
    QTest::newRow("largest int") << 1 << 50 << "50" << INT_MAX << none;
    QTest::newRow("smallest int, equal limits")
        << 0 << 0 << "0" << INT_MIN << QStringList{QString::number(INT_MIN)};
}

void SpinEditTest::settingTheValueShowsItLimited() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, shownBefore);
    QFETCH(int, newValue);
    QFETCH(QStringList, textsAtChange);
    SpinEditFixture fixture(minValue, maxValue, shownBefore);

    fixture.edit->SetValue(newValue);

    // OnChange has run before SetValue returned, and saw the new text already shown.
    QCOMPARE(fixture.textsAtChange, textsAtChange);
    // With no emission the text must be untouched, even if it is "x" or out of range; otherwise
    // the last emitted text must be the one still shown.
    const QString expectedText = textsAtChange.isEmpty() ? shownBefore : textsAtChange.last();
    QCOMPARE(fixture.field->text(), expectedText);
}

// Reading does not limit: "9" reads as 9 with a maximum of 4, and the text stays. A text that does
// not convert as a whole to an int is replaced by the minimum, and that replacement is emitted, so
// a read can change the display.
void SpinEditTest::readingTheValueConvertsTheText_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<QStringList>("textsAtChange");

    const QStringList none;
    QTest::newRow("typed 9 above the maximum") << 1 << 4 << "9" << 9 << none;
    QTest::newRow("negative") << 1 << 4 << "-3" << -3 << none;
    QTest::newRow("with a plus sign") << 1 << 4 << "+2" << 2 << none;
    QTest::newRow("cleared field") << 1 << 4 << "" << 1 << QStringList{"1"};
    QTest::newRow("a sign alone") << 1 << 4 << "-" << 1 << QStringList{"1"};
    QTest::newRow("letters") << 1 << 50 << "abc" << 1 << QStringList{"1"};
    QTest::newRow("a number and letters") << 1 << 50 << "12a" << 1 << QStringList{"1"};
    QTest::newRow("spaces around a number") << 1 << 50 << " 12" << 1 << QStringList{"1"};
    QTest::newRow("too large for an int") << 1 << 4 << "99999999999" << 1 << QStringList{"1"};
    // A minimum other than 1 tells a fallback to the minimum apart from a fallback to a fixed 1.
    QTest::newRow("minimum of zero") << 0 << 100 << "" << 0 << QStringList{"0"};
}

void SpinEditTest::readingTheValueConvertsTheText() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, shownText);
    QFETCH(int, expectedValue);
    QFETCH(QStringList, textsAtChange);
    SpinEditFixture fixture(minValue, maxValue, shownText);

    // This read has to come before the record is checked, since the read itself causes the
    // emissions the rows expect.
    QCOMPARE(fixture.edit->Value(), expectedValue);

    QCOMPARE(fixture.textsAtChange, textsAtChange);
    QCOMPARE(fixture.field->text(), textsAtChange.isEmpty() ? shownText : textsAtChange.last());
}

// Typing is not held to the limits, which are 1 to 4 here: appending "23" to "1" emits "12" and
// then "123". Only characters that cannot form an int are refused, and a refused key emits
// nothing.
void SpinEditTest::typingEmitsAtEveryChange_data() {
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<bool>("replaceAll");
    QTest::addColumn<QString>("typed");  // "\b" is Backspace
    QTest::addColumn<QStringList>("textsAtChange");

    const QStringList none;
    QTest::newRow("9 over the whole text") << "1" << true << "9" << QStringList{"9"};
    QTest::newRow("digits appended") << "1" << false << "23" << QStringList{"12", "123"};
    QTest::newRow("letters are refused") << "2" << false << "ab" << none;
    QTest::newRow("cleared") << "3" << true << "\b" << QStringList{""};
    // The "-" replaces the selected "3" and is emitted alone, although it is not yet a number;
    // handlers must cope with such half-typed texts.
    QTest::newRow("a minus sign, then digits") << "3" << true << "-7" << QStringList{"-", "-7"};
    QTest::newRow("back to empty") << "12" << false << "\b\b" << QStringList{"1", ""};
    QTest::newRow("digits past the range of int are refused")
        << "2147483647" << false << "0" << none;
}

void SpinEditTest::typingEmitsAtEveryChange() {
    QFETCH(QString, shownBefore);
    QFETCH(bool, replaceAll);
    QFETCH(QString, typed);
    QFETCH(QStringList, textsAtChange);
    SpinEditFixture fixture(1, 4, shownBefore);
    // Puts the cursor behind the last character with nothing selected, so that typed digits are
    // appended and Backspace removes from the end.
    fixture.field->end(false);
    if (replaceAll) {
        fixture.edit->selectAll();
    }

    QTest::keyClicks(fixture.edit, typed);

    QCOMPARE(fixture.textsAtChange, textsAtChange);
    QCOMPARE(fixture.field->text(), textsAtChange.isEmpty() ? shownBefore : textsAtChange.last());
}

// A step adds or subtracts one from the typed value and limits the result afterwards. With limits
// 1 to 4, down from "9" gives 8 and so "4", and up from "-6" gives -5 and so "1".
void SpinEditTest::steppingGoesThroughTheLimits_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("textsAtChange");

    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    const QStringList none;
    QTest::newRow("up within the limits") << 1 << 4 << "2" << up << QStringList{"3"};
    QTest::newRow("down within the limits") << 1 << 4 << "2" << down << QStringList{"1"};
    QTest::newRow("up at the maximum stays") << 1 << 4 << "4" << up << none;
    QTest::newRow("down at the minimum stays") << 1 << 4 << "1" << down << none;
    QTest::newRow("down from typed 9") << 1 << 4 << "9" << down << QStringList{"4"};
    QTest::newRow("up from typed 9") << 1 << 4 << "9" << up << QStringList{"4"};
    QTest::newRow("up from below") << 1 << 4 << "-6" << up << QStringList{"1"};
    // Two emissions: reading the empty field first shows the minimum "1", then the step goes from
    // 1 to "2".
    QTest::newRow("up from a cleared field") << 1 << 4 << "" << up << QStringList{"1", "2"};
    QTest::newRow("equal limits: no limiting") << 5 << 5 << "5" << up << QStringList{"6"};
    // Without limiting nothing else stops the step, so this row checks that one more than INT_MAX
    // neither wraps round nor emits.
    QTest::newRow("up at the largest int, equal limits")
        << 0 << 0 << QString::number(INT_MAX) << up << none;
}

void SpinEditTest::steppingGoesThroughTheLimits() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, shownBefore);
    QFETCH(int, key);
    QFETCH(QStringList, textsAtChange);
    SpinEditFixture fixture(minValue, maxValue, shownBefore);

    QTest::keyClick(fixture.edit, static_cast<Qt::Key>(key));

    QCOMPARE(fixture.textsAtChange, textsAtChange);
}

void SpinEditTest::arrowButtonsStepByOne_data() {
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<bool>("upArrow");
    QTest::addColumn<QStringList>("textsAtChange");

    QTest::newRow("up arrow") << "2" << true << QStringList{"3"};
    QTest::newRow("down arrow") << "2" << false << QStringList{"1"};
    QTest::newRow("up arrow at the maximum") << "4" << true << QStringList{};
    QTest::newRow("down arrow above the maximum") << "9" << false << QStringList{"4"};
}

void SpinEditTest::arrowButtonsStepByOne() {
    QFETCH(QString, shownBefore);
    QFETCH(bool, upArrow);
    QFETCH(QStringList, textsAtChange);
    SpinEditFixture fixture(1, 4, shownBefore);
    // The arrows have their final place only once the window is shown and laid out, so their
    // centre is asked for after the wait.
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    const QPoint arrow =
        fixture.edit->ArrowCentre(upArrow ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);

    QTest::mouseClick(fixture.edit, Qt::LeftButton, Qt::NoModifier, arrow);

    QCOMPARE(fixture.textsAtChange, textsAtChange);
}

// The ways Qt offers to step a spin box, some of which would step by ten.
enum class StepGesture { Key, WheelUp, WheelDown };
// Lets a test table column hold the enum. It has to stand outside any namespace and before the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(StepGesture)

void SpinEditTest::everyWayOfSteppingStepsByOne_data() {
    QTest::addColumn<StepGesture>("gesture");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("textsAtChange");

    const auto none = Qt::KeyboardModifiers();
    const auto control = Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Up") << StepGesture::Key << int(Qt::Key_Up) << none << QStringList{"21"};
    QTest::newRow("Ctrl+Up") << StepGesture::Key << int(Qt::Key_Up) << control << QStringList{"21"};
    QTest::newRow("Ctrl+Down") << StepGesture::Key << int(Qt::Key_Down) << control
                               << QStringList{"19"};
    QTest::newRow("Page Up") << StepGesture::Key << int(Qt::Key_PageUp) << none
                             << QStringList{"21"};
    QTest::newRow("Page Down") << StepGesture::Key << int(Qt::Key_PageDown) << none
                               << QStringList{"19"};
    // The key column is not used for wheel gestures, so it holds 0.
    QTest::newRow("wheel up") << StepGesture::WheelUp << 0 << none << QStringList{"21"};
    QTest::newRow("Ctrl+wheel down") << StepGesture::WheelDown << 0 << control << QStringList{"19"};
}

void SpinEditTest::everyWayOfSteppingStepsByOne() {
    QFETCH(StepGesture, gesture);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, textsAtChange);
    // 20 is more than ten away from both limits, so a step of ten would show "30" or "10" and
    // could not be mistaken for a step of one cut off by a limit.
    SpinEditFixture fixture(1, 50, "20");

    if (gesture == StepGesture::Key) {
        QTest::keyClick(fixture.edit, static_cast<Qt::Key>(key), modifiers);
    } else {
        const QPoint centre = fixture.edit->rect().center();
        // Qt counts wheel turns in eighths of a degree, and 120 is one notch of a usual mouse
        // wheel, so this asks for a single step.
        const QPoint notch(0, gesture == StepGesture::WheelUp ? 120 : -120);
        QWheelEvent wheel(centre, fixture.edit->mapToGlobal(centre), QPoint(), notch, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers the event before it returns, so the record is complete for the
        // comparison below.
        QCoreApplication::sendEvent(fixture.edit, &wheel);
    }

    QCOMPARE(fixture.textsAtChange, textsAtChange);
}

// Typed text out of range stays until the focus leaves, and only then is it limited: "9" becomes
// "4" and an empty field the minimum "1". With equal limits "9" stays, as there is no limiting.
void SpinEditTest::leavingTheFieldLimitsTheText_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QStringList>("textsAtChange");

    const QStringList none;
    QTest::newRow("typed 9 above the maximum") << 1 << 4 << "9" << QStringList{"4"};
    QTest::newRow("below the minimum") << 1 << 4 << "-2" << QStringList{"1"};
    QTest::newRow("within the limits") << 1 << 4 << "3" << none;
    QTest::newRow("cleared field") << 1 << 4 << "" << QStringList{"1"};
    QTest::newRow("equal limits") << 5 << 5 << "9" << none;
}

void SpinEditTest::leavingTheFieldLimitsTheText() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, shownText);
    QFETCH(QStringList, textsAtChange);
    SpinEditFixture fixture(minValue, maxValue, "1");
    fixture.window.show();
    // A widget reports the focus only while its window is active, so the hasFocus checks below
    // depend on this wait.
    QApplication::setActiveWindow(&fixture.window);
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    fixture.edit->setFocus();
    QTRY_VERIFY(fixture.edit->hasFocus());
    // The text is put in only after the edit has the focus, so nothing done on gaining it can
    // alter the row's text. The record is then cleared, leaving just what the loss of focus emits.
    fixture.field->setText(shownText);
    fixture.textsAtChange.clear();

    fixture.other->setFocus();
    QTRY_VERIFY(fixture.other->hasFocus());

    QCOMPARE(fixture.textsAtChange, textsAtChange);
    QCOMPARE(fixture.field->text(), textsAtChange.isEmpty() ? shownText : textsAtChange.last());
}

// The editor's change handlers read the value back and the tick then sets it again: typed
// values are stored as typed, and limited by the next setting.
void SpinEditTest::handlerReadingTheValueSeesTypedAndShownValues_data() {
    QTest::addColumn<QString>("typed");  // over the whole text; "\b" is Backspace
    QTest::addColumn<int>("storedAfterTyping");
    QTest::addColumn<QString>("shownAfterTyping");
    QTest::addColumn<int>("storedAfterSetting");
    QTest::addColumn<QString>("shownAfterSetting");

    // Typing "9" stores 9 unlimited; setting 9 again shows "4", and the handler run by that change
    // stores 4. A cleared field goes another way: the handler's own read turns it into "1" at
    // once, so the later setting changes nothing.
    QTest::newRow("typed 9") << "9" << 9 << "9" << 4 << "4";
    QTest::newRow("typed 3") << "3" << 3 << "3" << 3 << "3";
    QTest::newRow("cleared") << "\b" << 1 << "1" << 1 << "1";
    QTest::newRow("typed -") << "-" << 1 << "1" << 1 << "1";
    QTest::newRow("typed 0") << "0" << 0 << "0" << 1 << "1";
}

void SpinEditTest::handlerReadingTheValueSeesTypedAndShownValues() {
    QFETCH(QString, typed);
    QFETCH(int, storedAfterTyping);
    QFETCH(QString, shownAfterTyping);
    QFETCH(int, storedAfterSetting);
    QFETCH(QString, shownAfterSetting);
    SpinEditFixture fixture(1, 4, "2");
    // No row expects 2 after typing, so a handler that did not run would be noticed.
    int stored = 2;
    // For an empty text or a lone "-", Value() shows the minimum and emits again, so this handler
    // runs a second time inside itself. The inner read finds "1", which converts without a change,
    // and the nesting ends there.
    QObject::connect(fixture.edit, &TCSpinEdit::OnChange, [&] { stored = fixture.edit->Value(); });
    fixture.edit->selectAll();

    QTest::keyClicks(fixture.edit, typed);
    QCOMPARE(stored, storedAfterTyping);
    QCOMPARE(fixture.field->text(), shownAfterTyping);

    // The handler writes to stored during this call if the shown text changes, which is how 9
    // becomes 4 without another read here.
    fixture.edit->SetValue(stored);
    QCOMPARE(stored, storedAfterSetting);
    QCOMPARE(fixture.field->text(), shownAfterSetting);
}

GUI_QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
