/*
 * Exercises the editor's main window through Qt Test, from the static layout of its controls to
 * what happens when they are clicked, scrolled or typed at. A test typically builds a window for a
 * chosen screen size, stops its timer if ticks would interfere, sends synthetic events, and then
 * reads the result from the widgets or from the global editor state. Because that state and the
 * application object are shared by the whole program, tests reset or restore what they change. The
 * last tests cover how the application reports exceptions and how a start without its pictures
 * ends.
 */
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "app/BackgroundImage.h"
#include "app/EditorApplication.h"
#include "app/FramePaintBox.h"
#include "app/GameBoxGeometry.h"
#include "app/RunEditor.h"
#include "app/TFGame.h"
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

// The editor window laid out for a screen of the given size, with keys and sounds that the
// test controls and failure messages recorded instead of shown.
struct EditorWindow {
    explicit EditorWindow(QSize screen = QSize(1024, 768), KeyState* realKeys = nullptr) {
        // The editor state is global and outlives each window, so it is reset before the window is
        // built; otherwise a test would start from the cursor, level and save count its
        // predecessor left.
        editorState = EditorState{};
        // A caller's key state is only borrowed: it has to outlive this object. Without one, the
        // window reads the fake keys held here.
        window =
            std::make_unique<AnsweredWindow>(realKeys != nullptr ? *realKeys : keys, sound, screen);
        // The callback captures this, so an EditorWindow must stay at the address where it was
        // constructed.
        window->tell = [this](const QString& text) { messages << text; };
    }

    // Keys and sound are declared before the window so that they exist when it is constructed with
    // them and are destroyed only after it.
    FakeKeyState keys;
    RecordingSoundPlayer sound;
    std::unique_ptr<AnsweredWindow> window;
    QStringList messages;
};

// Searches the whole tree below the window by object name, so a control nested in a panel is found
// as well as a direct child. Gives null when no widget has the name.
QWidget* Control(TFGame& window, const QString& name) {
    return window.findChild<QWidget*>(name);
}

// Push buttons and radio buttons are both handled by the QAbstractButton case. A control of
// another kind gives a null string, which compares equal to the empty captions in the design
// table.
QString Caption(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* box = qobject_cast<const QGroupBox*>(control)) {
        return box->title();
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    return QString();
}

// An object whose handling of any event throws what the test gives it.
class ThrowingObject : public QObject {
public:
    // Has to be set before the first event arrives, since calling an empty std::function throws
    // std::bad_function_call instead of the exception under test.
    std::function<void()> raise;

    bool event(QEvent*) override {
        raise();
        return true;
    }
};

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kComic = QStringLiteral("Comic Neue");

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the test of the same name, which then runs once per row, so the two names
// must be changed together.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void timerAsDesigned();
    void captionsHaveEveryGlyphInTheirFace_data();
    void captionsHaveEveryGlyphInTheirFace();
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
    void noControlTakesTheFocus();
    void gameBoxIsCentredOnTheScreen_data();
    void gameBoxIsCentredOnTheScreen();
    void windowCoversTheScreenWithoutBorder();
    void titleNamesTheFileTheEditorWasOpenedWith_data();
    void titleNamesTheFileTheEditorWasOpenedWith();
    void startsWithPanelsHiddenCaptionEmptyAndTimerOn();
    void pictureIsBlackUntilTheFirstTick();
    void controlOnTopAtAPoint_data();
    void controlOnTopAtAPoint();
    void captionIsYellowOnOpaqueBlack();
    void spinEditsAreSilverOnAButtonFaceWindow();
    void gameBoxKeepsItsFrameAcrossRepaints();
    void gameBoxReportsTheMouseInItsPixels();
    void clicksReachTheirHandlers_data();
    void clicksReachTheirHandlers();
    void spinEditsChangeByTheirArrowsAndTheWheelOnly();
    void anArrowKeyMovesTheCursorAndLeavesAFocusedSpinEdit();
    void exceptionInAHandlerIsShownAndTheApplicationGoesOn_data();
    void exceptionInAHandlerIsShownAndTheApplicationGoesOn();
    void exceptionsWhileOneIsShownAreNotShownToo();
    void withoutItsPicturesTheEditorSaysSoAndRunsNoTick();
};

// Each row is named after a control's object name, and the test uses that name to look the control
// up. Geometry is relative to the parent in the third column, as QWidget::geometry() reports it.
void WindowTest::controlsAsDesigned_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    // Laid out for a 1024 x 768 screen; in creation order.
    auto row = [](const char* name, const char* kind, const char* parent, QRect geometry,
                  const QString& caption, bool visible, const QString& face, int pixels,
                  bool bold) {
        // The values must be streamed in the order the columns were added above, with matching
        // types; Qt Test checks both while the table is being built.
        QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromLatin1(parent) << geometry
                            << caption << visible << face << pixels << bold;
    };
    row("ImSprite", "LevelEditor::SpriteImage", "FGame", {168, 4, 115, 41}, "", false, kSans, 11,
        false);
    row("Im_Fon", "LevelEditor::BackgroundImage", "FGame", {0, 0, 1024, 768}, "", true, kSans, 11,
        false);
    // The picture is 800 x 600 and centred: (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84.
    row("GameBox", "LevelEditor::FramePaintBox", "FGame", {112, 84, 800, 600}, "", true, kSans, 11,
        false);
    row("Label1", "QLabel", "FGame", {204, 10, 169, 27}, "", true, kSans, 19, true);
    row("PanBonus", "QGroupBox", "FGame", {6, 212, 125, 53}, "БОНУС: ", false, kSans, 13, true);
    row("B_Button_2", "QPushButton", "PanBonus", {66, 20, 53, 25}, ">>>", true, kComic, 15, true);
    row("B_Button_1", "QPushButton", "PanBonus", {8, 20, 53, 25}, "<<<", true, kComic, 15, true);
    row("PanVrag", "QGroupBox", "FGame", {6, 6, 159, 201}, "ПАРАМЕТРЫ ВРАГА: ", false, kSans, 13,
        true);
    row("V_Button_1", "QPushButton", "PanVrag", {24, 30, 53, 25}, "<<<", true, kComic, 15, true);
    row("V_Button_2", "QPushButton", "PanVrag", {82, 30, 53, 25}, ">>>", true, kComic, 15, true);
    row("GroupBox1", "QGroupBox", "PanVrag", {24, 60, 113, 53}, "Скорость: ", true, kSans, 12,
        false);
    // Positions add up through the parents: 34 + 24 + 6 = 64 across and 18 + 60 + 6 = 84 down is
    // where this control lies in the window. Moving a group box therefore leaves the rows of its
    // children unchanged.
    row("SPEED", "LevelEditor::TCSpinEdit", "GroupBox1", {34, 18, 37, 26}, "", true, kComic, 12,
        true);
    row("GroupBox2", "QGroupBox", "PanVrag", {24, 116, 113, 69}, "Направление: ", true, kSans, 12,
        false);
    row("LEFT", "QRadioButton", "GroupBox2", {8, 20, 95, 17}, "влево", true, kSans, 12, false);
    row("RIGHT", "QRadioButton", "GroupBox2", {8, 42, 95, 17}, "вправо", true, kSans, 12, false);
    row("Button1", "QPushButton", "FGame", {290, 50, 112, 25}, "УРОВЕНЬ >>>", true, kSans, 11,
        true);
    row("Button2", "QPushButton", "FGame", {172, 50, 112, 25}, "<<< УРОВЕНЬ", true, kSans, 11,
        true);
    row("Panel1", "QFrame", "FGame", {412, 4, 233, 41}, "", true, kSans, 11, false);
    row("Label4", "QLabel", "Panel1", {2, 8, 107, 25}, " Сохранять", true, kSans, 19, false);
    row("Label5", "QLabel", "Panel1", {146, 8, 83, 25}, " уровней ", true, kSans, 19, false);
    row("CSpinEdit1", "LevelEditor::TCSpinEdit", "Panel1", {108, 7, 39, 26}, "", true, kComic, 12,
        true);
    row("Save", "QPushButton", "FGame", {412, 50, 112, 25}, "Сохранить", true, kSans, 11, true);
    row("Open", "QPushButton", "FGame", {532, 50, 112, 25}, "Загрузить", true, kSans, 11, true);
}

void WindowTest::controlsAsDesigned() {
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    EditorWindow editor;
    TFGame& window = *editor.window;

    QWidget* control = Control(window, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    // The meta-object gives the exact class with its namespace, so a subclass or a plain Qt base
    // class in its place fails here.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(Caption(control), caption);
    // The window is never shown in this test, so isVisible() would be false for every control.
    // isVisibleTo() asks whether the control would appear once its parent does, which is why the
    // buttons of the hidden PanBonus are expected to be visible.
    QCOMPARE(control->isVisibleTo(control->parentWidget()), visible);
    QCOMPARE(control->isEnabled(), true);
    QCOMPARE(control->font().family(), face);
    QCOMPARE(control->font().pixelSize(), pixels);
    QCOMPARE(control->font().bold(), bold);
}

void WindowTest::timerAsDesigned() {
    EditorWindow editor;
    QTimer* timer = editor.window->findChild<QTimer*>(QStringLiteral("Timer_Game"));
    QVERIFY(timer != nullptr);
    QCOMPARE(timer, editor.window->Timer_Game);
    // An interval of 25 ms asks for 40 ticks a second. The precise type below matters at this
    // rate, because Qt's default coarse timers may be off by about 5 percent.
    QCOMPARE(timer->interval(), 25);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
}

void WindowTest::captionsHaveEveryGlyphInTheirFace_data() {
    QTest::addColumn<QString>("text");
    // Label1 shows "УРОВЕНЬ  " and a number; the spin edits show digits and a minus sign.
    QTest::newRow("Label1") << QStringLiteral("УРОВЕНЬ  0123456789");
    QTest::newRow("SPEED") << QStringLiteral("-0123456789");
    QTest::newRow("CSpinEdit1") << QStringLiteral("-0123456789");
    for (const char* name : {"PanBonus", "B_Button_2", "B_Button_1", "PanVrag", "V_Button_1",
                             "V_Button_2", "GroupBox1", "GroupBox2", "LEFT", "RIGHT", "Button1",
                             "Button2", "Label4", "Label5", "Save", "Open"}) {
        // A null text tells the test to read the caption from the control itself, so these rows
        // follow the design table without repeating its strings.
        QTest::newRow(name) << QString();  // its caption
    }
}

void WindowTest::captionsHaveEveryGlyphInTheirFace() {
    QFETCH(QString, text);
    EditorWindow editor;
    QWidget* control = Control(*editor.window, QString::fromLatin1(QTest::currentDataTag()));
    const QString shown = text.isEmpty() ? Caption(control) : text;
    // An empty string would let the loop below pass without checking a single character, so a
    // missing caption counts as a failure.
    QVERIFY(!shown.isEmpty());

    // The face asked for is the face drawn, and it has a glyph of its own for every
    // character, so no character is borrowed from another face.
    const QFont font = control->font();
    // QFont holds the family that was requested, while QFontInfo reports the one the system
    // matched. They differ when the font is not installed and Qt has substituted another.
    QCOMPARE(QFontInfo(font).family(), font.family());
    const QRawFont face = QRawFont::fromFont(font);
    QVERIFY(face.isValid());
    QCOMPARE(face.familyName(), font.family());
    // Walks UTF-16 units one at a time, which is enough here because the captions use Cyrillic
    // letters, digits and punctuation that each take a single unit.
    for (QChar character : shown) {
        QVERIFY2(face.supportsCharacter(character),
                 qPrintable(QStringLiteral("'%1' is not in %2").arg(character).arg(font.family())));
    }
}

void WindowTest::captionsFitTheirControls_data() {
    QTest::addColumn<QString>("text");
    // The label is empty in a new window, so its widest expected text is given here: a three-digit
    // level number has to fit in its 169 pixels.
    QTest::newRow("Label1") << QStringLiteral("УРОВЕНЬ  100");
    for (const char* name : {"Label4", "Label5", "Button1", "Button2", "Save", "Open", "B_Button_1",
                             "B_Button_2", "V_Button_1", "V_Button_2"}) {
        QTest::newRow(name) << QString();  // its caption
    }
}

void WindowTest::captionsFitTheirControls() {
    QFETCH(QString, text);
    EditorWindow editor;
    QWidget* control = Control(*editor.window, QString::fromLatin1(QTest::currentDataTag()));
    QString shown = text.isEmpty() ? Caption(control) : text;
    // Spaces at the end of a caption may be cut off; no letter may.
    while (shown.endsWith(QLatin1Char(' '))) {
        shown.chop(1);
    }
    // The advance is measured in the control's own font and compared with its full width; a
    // button's borders and padding are not subtracted.
    const int width = QFontMetrics(control->font()).horizontalAdvance(shown);
    QVERIFY2(width <= control->width(),
             qPrintable(QStringLiteral("%1 pixels wide in %2").arg(width).arg(control->width())));
}

// Keys are the editor's commands: no control takes the focus, by Tab or by a click, so that
// no key is ever a control's.
void WindowTest::noControlTakesTheFocus() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    // Waiting for the window runs the event loop, in which a running timer would tick and could
    // change the state the test has just set up.
    window.Timer_Game->stop();
    // Both panels start hidden, and the loop below lets hidden controls pass, so they are shown
    // first to have their contents checked too.
    window.PanVrag->setVisible(true);
    window.PanBonus->setVisible(true);
    window.show();
    // QApplication::focusWidget() is null while no window of the application is active, so without
    // this wait the final check could pass without proving anything.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QVERIFY2(control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&window),
                 qPrintable(control->objectName()));
    }
    // A click on the save count's up arrow, then Tab.
    QTest::mouseClick(window.CSpinEdit1, Qt::LeftButton, {},
                      QPoint(window.CSpinEdit1->width() - 4, 4));
    // Sending the key to the native window rather than to a widget lets Qt route it as a real key
    // press, including its use of Tab to move the focus.
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

void WindowTest::gameBoxIsCentredOnTheScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(112, 84);
    QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(0, 0);
    // A screen smaller than the picture gives a negative corner: (640 - 800) / 2 = -80 and (480 -
    // 600) / 2 = -60. The picture keeps its size and hangs over all four edges equally.
    QTest::newRow("640 x 480, partly off the screen") << QSize(640, 480) << QPoint(-80, -60);
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QPoint(283, 84);
}

void WindowTest::gameBoxIsCentredOnTheScreen() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, topLeft);
    // Checks the calculation by itself first and then its use in a real window, so a failure shows
    // which of the two is wrong.
    QCOMPARE(GameBoxGeometry(screen), QRect(topLeft, QSize(800, 600)));

    EditorWindow editor(screen);
    QCOMPARE(editor.window->GameBox->geometry(), QRect(topLeft, QSize(800, 600)));
    QCOMPARE(editor.window->Im_Fon->geometry(), QRect(QPoint(0, 0), screen));
}

void WindowTest::windowCoversTheScreenWithoutBorder() {
    EditorWindow editor(QSize(1366, 768));
    QCOMPARE(editor.window->geometry(), QRect(0, 0, 1366, 768));
    QVERIFY(editor.window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(editor.window->objectName(), QStringLiteral("FGame"));
}

// The desktop shows the window's title: the file the editor was opened with before the
// application's title, which a plain start shows alone (Qt adds it to an empty title).
void WindowTest::titleNamesTheFileTheEditorWasOpenedWith_data() {
    QTest::addColumn<QString>("file");  // the file opened; empty: a plain start
    QTest::addColumn<QString>("title");

    QTest::newRow("plain start") << ""
                                 << "";
    QTest::newRow("castle.bin") << "castle.bin"
                                << "castle.bin — Редактор v1.0";
    // This is the same name a plain start uses by default. Opening it explicitly must still put it
    // in the title, so the title cannot be decided from the file name alone.
    QTest::newRow("Levels.dat") << "Levels.dat"
                                << "Levels.dat — Редактор v1.0";
}

void WindowTest::titleNamesTheFileTheEditorWasOpenedWith() {
    QFETCH(QString, file);
    QFETCH(QString, title);
    // The folder is deleted when this object is destroyed; being declared before the window, it
    // lasts longer than the window does.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FakeKeyState keys;
    RecordingSoundPlayer sound;
    const DocumentFile opened = file.isEmpty() ? DocumentFile::InFolder(folder.path())
                                               : DocumentFile::Opened(folder.path(), file);

    // Built directly because the EditorWindow helper has no parameter for the document file.
    TFGame window(keys, sound, QSize(1024, 768), kBuiltInAtlasPath, {}, opened);

    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.Document().File().Name(), file.isEmpty() ? QStringLiteral("Levels.dat") : file);
}

void WindowTest::startsWithPanelsHiddenCaptionEmptyAndTimerOn() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    QVERIFY(!window.PanBonus->isVisibleTo(&window));
    QVERIFY(!window.PanVrag->isVisibleTo(&window));
    QCOMPARE(window.Label1->text(), QString());
    // The timer already runs when the constructor returns, which is why tests that enter the event
    // loop stop it first.
    QVERIFY(window.Timer_Game->isActive());
    QCOMPARE(window.SPEED->text(), QStringLiteral("1"));
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("1"));
    QVERIFY(!window.LEFT->isChecked());
    QVERIFY(!window.RIGHT->isChecked());
    // Later tests rely on this starting cell: clicks made without moving the cursor act on
    // position (45, 45).
    QCOMPARE(editorState.cursorX, 45);
    QCOMPARE(editorState.cursorY, 45);
}

void WindowTest::pictureIsBlackUntilTheFirstTick() {
    EditorWindow editor;
    editor.window->Timer_Game->stop();
    const QImage shown = editor.window->GameBox->ShownFrame();
    QCOMPARE(shown.size(), QSize(800, 600));
    // QImage equality compares the format as well as the pixels, so the reference image has to be
    // in the format of the shown frame.
    QImage black(800, 600, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(shown, black);
}

void WindowTest::controlOnTopAtAPoint_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("panelsShown");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("onTop");
    // On a screen less than 674 pixels high the picture covers the level caption; the
    // buttons, the panel and the property boxes lie above the picture on every screen.
    QTest::newRow("caption clear of the picture")
        << QSize(1024, 768) << false << QPoint(288, 23) << "Label1";
    // The caption takes up rows 10 to 36, and the picture starts at (height - 600) / 2. At 768
    // that is 84, well below the caption; at 600 it is 0, so the picture covers it. The limit of
    // 674 gives 37, the first row under the caption. The point (288, 23) is the middle of the
    // caption.
    QTest::newRow("caption under the picture")
        << QSize(800, 600) << false << QPoint(288, 23) << "GameBox";
    // On this screen the picture ends at 112 + 800 = 912 across and 84 + 600 = 684 down, so (1000,
    // 700) is outside it in both directions.
    QTest::newRow("background around the picture")
        << QSize(1024, 768) << false << QPoint(1000, 700) << "Im_Fon";
    QTest::newRow("save button over the picture")
        << QSize(800, 600) << false << QPoint(415, 52) << "Save";
    // The labels in the panel start at window row 4 + 8 = 12, so row 6 touches the panel itself.
    QTest::newRow("panel over the picture")
        << QSize(800, 600) << false << QPoint(600, 6) << "Panel1";
    // The box reaches column 164 and row 206 while the picture begins at (112, 84), so this point
    // belongs to both and the stacking order decides. The last row repeats it with the boxes
    // hidden.
    QTest::newRow("enemy box over the picture's edge")
        << QSize(1024, 768) << true << QPoint(150, 200) << "PanVrag";
    QTest::newRow("bonus box over the picture's edge")
        << QSize(1024, 768) << true << QPoint(120, 260) << "PanBonus";
    QTest::newRow("hidden boxes leave the picture")
        << QSize(1024, 768) << false << QPoint(150, 200) << "GameBox";
}

void WindowTest::controlOnTopAtAPoint() {
    QFETCH(QSize, screen);
    QFETCH(bool, panelsShown);
    QFETCH(QPoint, point);
    QFETCH(QString, onTop);
    EditorWindow editor(screen);
    TFGame& window = *editor.window;
    window.PanBonus->setVisible(panelsShown);
    window.PanVrag->setVisible(panelsShown);
    window.show();

    QWidget* top = window.childAt(point);
    QVERIFY(top != nullptr);
    // childAt gives the innermost widget; name the direct child of the window holding it.
    while (top->parentWidget() != &window) {
        top = top->parentWidget();
    }
    QCOMPARE(top->objectName(), onTop);
}

void WindowTest::captionIsYellowOnOpaqueBlack() {
    EditorWindow editor;
    QLabel* caption = editor.window->Label1;
    caption->setText(QStringLiteral("УРОВЕНЬ  100"));
    QCOMPARE(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const QImage picture = caption->grab().toImage();
    // Opposite corners lie outside the centred text, so black there shows that the label fills its
    // whole background instead of letting what is behind it show through.
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(Qt::black));
    int yellow = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Counts only pure yellow. Smoothed letter edges blend with the black and are left
            // out, so the check below asks for at least one pixel rather than an exact number.
            yellow += picture.pixelColor(x, y) == QColor(255, 255, 0) ? 1 : 0;
        }
    }
    QVERIFY(yellow > 0);
}

void WindowTest::spinEditsAreSilverOnAButtonFaceWindow() {
    EditorWindow editor;
    QCOMPARE(editor.window->palette().color(QPalette::Window), QColor(240, 240, 240));
    for (TCSpinEdit* spinEdit : {editor.window->SPEED, editor.window->CSpinEdit1}) {
        // Base is the palette role Qt uses for the background of text entry fields, as distinct
        // from the Window role checked above.
        QCOMPARE(spinEdit->palette().color(QPalette::Base), QColor(192, 192, 192));
        QCOMPARE(spinEdit->MinValue(), 1);
    }
    QCOMPARE(editor.window->SPEED->MaxValue(), 4);
    QCOMPARE(editor.window->CSpinEdit1->MaxValue(), 50);
}

void WindowTest::gameBoxKeepsItsFrameAcrossRepaints() {
    EditorWindow editor;
    FramePaintBox* box = editor.window->GameBox;
    PixelBitmap frame(800, 600);
    // The canvas keeps red in the lowest byte, the reverse of the usual RGB order: 0x0000FF is
    // expected back as QColor(255, 0, 0) below.
    frame.Canvas().brushColor = 0x0000FF;  // red
    frame.Canvas().FillRect({0, 0, 800, 600});
    // Marking the very last pixel shows that the frame is drawn to its far corner at its own size,
    // neither shifted nor scaled.
    frame.Canvas().SetPixel(799, 599, clWhite);
    box->ShowFrame(frame);
    // The frame is copied: drawing over the bitmap afterwards does not reach the screen.
    frame.Canvas().brushColor = clBlack;
    frame.Canvas().FillRect({0, 0, 800, 600});

    const QImage painted = box->grab().toImage();
    QCOMPARE(painted.pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(painted.pixelColor(799, 599), QColor(255, 255, 255));
    // A second grab paints the box again, after the bitmap was blackened, and must give the same
    // picture from the box's own copy.
    QCOMPARE(box->grab().toImage(), painted);
}

void WindowTest::gameBoxReportsTheMouseInItsPixels() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.Timer_Game->stop();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseMove(window.GameBox, QPoint(600, 100));
    // The coordinates are those of the box and not of the window, where this point would be (112 +
    // 600, 84 + 100) = (712, 184).
    QCOMPARE(editorState.mouseX, 600);
    QCOMPARE(editorState.mouseY, 100);
    QVERIFY(!editorState.mouseDown);
    // The right button is used on purpose: it has to set and clear mouseDown just as a left press
    // would.
    QTest::mousePress(window.GameBox, Qt::RightButton, {}, QPoint(610, 120));
    QVERIFY(editorState.mouseDown);
    QTest::mouseRelease(window.GameBox, Qt::RightButton, {}, QPoint(610, 120));
    QVERIFY(!editorState.mouseDown);
}

void WindowTest::clicksReachTheirHandlers_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("after");
    // Under the cursor: bonus kind 2, enemy kind 2, moving left; the current level is 2.
    QTest::newRow("B_Button_2") << Qt::LeftButton << "bonusKind" << 3;
    QTest::newRow("B_Button_1") << Qt::LeftButton << "bonusKind" << 1;
    QTest::newRow("V_Button_2") << Qt::LeftButton << "enemyKind" << 3;
    QTest::newRow("V_Button_1") << Qt::LeftButton << "enemyKind" << 1;
    QTest::newRow("RIGHT") << Qt::LeftButton << "enemyDirection" << 1;
    // The words after the first space only make the row name unique; the test cuts them off to get
    // the control's name.
    QTest::newRow("RIGHT with the right button") << Qt::RightButton << "enemyDirection" << 1;
    QTest::newRow("LEFT with the middle button") << Qt::MiddleButton << "enemyDirection" << 0;
    // Levels are counted from zero in the state. The test starts at index 1, so this button leads
    // to 2 and the next one back to 0.
    QTest::newRow("Button1") << Qt::LeftButton << "currentLevel" << 2;
    QTest::newRow("Button2") << Qt::LeftButton << "currentLevel" << 0;
}

void WindowTest::clicksReachTheirHandlers() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, field);
    QFETCH(int, after);
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.Timer_Game->stop();
    window.PanBonus->setVisible(true);
    window.PanVrag->setVisible(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Set before the cursor's cell is fetched, so that the values below go into level index 1,
    // where the result is read.
    editorState.currentLevel = 1;
    LevelCell& cell = CursorCell();
    cell.bonusKind = 2;
    cell.enemyKind = 2;
    // The direction starts as the opposite of what the row expects: true when 0 is expected, false
    // when 1 is. A click that did nothing would therefore fail the test.
    cell.enemyDirection = field == QStringLiteral("enemyDirection") && after == 0;

    const QString name =
        QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0);
    QTest::mouseClick(Control(window, name), button);

    // Read by fixed level and position, because two of the buttons change the current level and
    // the cell under the cursor may no longer be the one prepared.
    const LevelCell& clicked = CellAt(1, 45, 45);
    const QHash<QString, int> fields{{"bonusKind", clicked.bonusKind},
                                     {"enemyKind", clicked.enemyKind},
                                     {"enemyDirection", clicked.enemyDirection ? 1 : 0},
                                     {"currentLevel", editorState.currentLevel}};
    // QHash::value() gives 0 for a key that is not there, so the field names in the data table
    // must match these keys exactly.
    QCOMPARE(fields.value(field), after);
}

// The spin edits change by their arrows and the wheel, and reach their handlers; typed keys
// never change them.
void WindowTest::spinEditsChangeByTheirArrowsAndTheWheelOnly() {
    EditorWindow editor;
    TFGame& window = *editor.window;
    window.Timer_Game->stop();
    CursorCell().enemyKind = 1;
    window.PanVrag->setVisible(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The edit starts at 1, so one click on its upper arrow must give 2, and the handler must have
    // written that into the cell under the cursor.
    QTest::mouseClick(window.SPEED, Qt::LeftButton, {}, QPoint(window.SPEED->width() - 4, 4));
    QCOMPARE(CursorCell().enemySpeed, 2);
    // An angle delta of 120 is one notch of an ordinary wheel, hence a single step from 1 to 2.
    QWheelEvent up(QPointF(5, 5), window.CSpinEdit1->mapToGlobal(QPointF(5, 5)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.CSpinEdit1, &up);
    QCOMPARE(editorState.levelsToSave, 2);

    // setFocus() works even on a widget whose focus policy is NoFocus, so the keys are tried under
    // the conditions most likely to change the value.
    window.SPEED->setFocus();
    // 4 lies within this edit's range of 1 to 4, and 27 within the other's 1 to 50, so it cannot
    // be the range limits that keep the typed values out.
    QTest::keyClicks(window.SPEED, QStringLiteral("4"));
    QTest::keyClick(window.SPEED, Qt::Key_Up);
    window.CSpinEdit1->setFocus();
    QTest::keyClicks(window.CSpinEdit1, QStringLiteral("27"));
    QTest::keyClick(window.CSpinEdit1, Qt::Key_Down);
    QCOMPARE(CursorCell().enemySpeed, 2);
    QCOMPARE(editorState.levelsToSave, 2);
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("2"));
}

// The fault this keeps away: "▲" of the save count clicked, then ↓ pressed to move the cursor
// took the count down too, and the next Save dropped a level from the file. Through the real
// key filter, with the spin edit focused as a click may leave it.
void WindowTest::anArrowKeyMovesTheCursorAndLeavesAFocusedSpinEdit() {
    KeyboardStateFilter keys;
    qApp->installEventFilter(&keys);
    // A failed check returns from the function at once, so the filter is removed by a guard.
    // Locals are destroyed in reverse order: first the window, then this guard, and last the key
    // state the filter points to.
    auto removeFilter = qScopeGuard([&keys] { qApp->removeEventFilter(&keys); });
    // The window reads the same object that filters the application's events, so a simulated key
    // press travels the whole way from Qt to the cursor.
    EditorWindow editor(QSize(1024, 768), &keys);
    TFGame& window = *editor.window;
    window.Timer_Game->stop();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.CSpinEdit1, Qt::LeftButton, {},
                      QPoint(window.CSpinEdit1->width() - 4, 4));
    QCOMPARE(editorState.levelsToSave, 2);
    window.CSpinEdit1->setFocus();

    // The timer is stopped, so ticks are run by hand: one while the key is down and one after its
    // release. The cursor must have moved by exactly one row after both.
    QTest::keyPress(window.windowHandle(), Qt::Key_Down);
    window.Timer_GameTimer();
    QTest::keyRelease(window.windowHandle(), Qt::Key_Down);
    window.Timer_GameTimer();

    QCOMPARE(editorState.cursorY, kCursorStartY + 1);
    QCOMPARE(editorState.levelsToSave, 2);
    QCOMPARE(window.CSpinEdit1->text(), QStringLiteral("2"));
}

void WindowTest::exceptionInAHandlerIsShownAndTheApplicationGoesOn_data() {
    QTest::addColumn<bool>("standard");
    QTest::addColumn<QString>("message");
    QTest::newRow("standard exception") << true << "device lost";
    // An exception not derived from std::exception has no text to show, so an empty message is
    // expected.
    QTest::newRow("anything else") << false << "";
}

void WindowTest::exceptionInAHandlerIsShownAndTheApplicationGoesOn() {
    QFETCH(bool, standard);
    QFETCH(QString, message);
    auto* application = qobject_cast<EditorApplication*>(qApp);
    QVERIFY(application != nullptr);
    QStringList shown;
    // The application object serves all tests in this program, so its handler is kept and put back
    // afterwards.
    const auto previous = application->showException;
    application->showException = [&shown](const QString& text) { shown << text; };
    // What the editor puts in safety before a message is shown (its recovery copy).
    int keptBeforeShown = 0;
    application->afterException = [&shown, &keptBeforeShown] {
        // This hook must run before the message is shown. On the first exception both counts are
        // 0, on the second both are 1; were the message shown first, the sizes would be 1 and 0. A
        // failed comparison leaves the lambda before the increment, so the final count would be
        // wrong as well.
        QCOMPARE(keptBeforeShown, shown.size());
        ++keptBeforeShown;
    };

    ThrowingObject object;
    object.raise = [standard] {
        if (standard) {
            throw std::runtime_error("device lost");
        }
        throw 42;
    };
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    // Reaching this second send proves that the first exception did not escape from the
    // application's event delivery.
    QCoreApplication::sendEvent(&object, &event);
    // Restored before the comparisons, because a failing one returns immediately and would leave
    // the application holding lambdas that refer to dead local variables.
    application->showException = previous;
    application->afterException = {};

    QCOMPARE(shown, QStringList({message, message}));
    QCOMPARE(keptBeforeShown, 2);
}

void WindowTest::exceptionsWhileOneIsShownAreNotShownToo() {
    auto* application = qobject_cast<EditorApplication*>(qApp);
    QVERIFY(application != nullptr);
    ThrowingObject object;
    object.raise = [] { throw std::runtime_error("device lost"); };
    QEvent event(QEvent::User);
    // While the first message is open, the failure repeats (as in the ticks behind the box).
    QStringList shown;
    const auto previous = application->showException;
    application->showException = [&](const QString& text) {
        shown << text;
        // These are sent from inside the handler, as if the box were still open. Each raises the
        // exception again; if it were shown, the handler would call itself without end.
        QCoreApplication::sendEvent(&object, &event);
        QCoreApplication::sendEvent(&object, &event);
    };

    QCoreApplication::sendEvent(&object, &event);
    // One entry from three exceptions: the two raised inside the handler were not shown.
    QCOMPARE(shown, QStringList{QStringLiteral("device lost")});
    // Once the box is closed, the next failure is shown again.
    QCoreApplication::sendEvent(&object, &event);
    application->showException = previous;
    QCOMPARE(shown, QStringList({QStringLiteral("device lost"), QStringLiteral("device lost")}));
}

void WindowTest::withoutItsPicturesTheEditorSaysSoAndRunsNoTick() {
    // Reads the message box once it is up, and closes it as a user would, a while later.
    QString shown;
    QTimer dismisser;
    // The timer repeats, so it finds the box whenever it appears; until then there is no active
    // modal widget and the cast gives null. The interval is eight of the window's 25 ms ticks,
    // giving a tick behind the box time to show itself.
    dismisser.setInterval(200);
    QObject::connect(&dismisser, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    // Has to be started before the editor runs: the message box blocks in its own event loop, and
    // only a timer firing there can close it.
    dismisser.start();

    auto* application = qobject_cast<EditorApplication*>(qApp);
    QVERIFY(application != nullptr);
    const int exitCode = RunEditor(*application, QStringLiteral("/no/such/folder/atlas.bmp"), {});

    QCOMPARE(exitCode, 0);
    QCOMPARE(shown, QStringLiteral("Не удается загрузить рисунки... :("));
    // No tick composed a frame behind the message: the overview map was never drawn.
    QCOMPARE(backBuffer.Scanline(kOverviewMapY + 1)[kOverviewMapX + 1], ToStoredPixel(clBlack));
}

GUI_TEST_MAIN(WindowTest) {
    // Has to be an EditorApplication, since the exception tests cast qApp to it, and has to exist
    // before a test creates a widget.
    EditorApplication application(argc, argv);
    // Closing a test's window must not end the test program.
    application.setQuitOnLastWindowClosed(false);
    WindowTest test;
    // The number of failed tests becomes the exit code, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
