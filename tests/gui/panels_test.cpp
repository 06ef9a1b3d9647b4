/*
 * Checks how mouse jumps, panel commands and typed values change the edited state, and how the
 * controls then follow it. The panel commands take no widget: they work on the globals editorState
 * and levelStore, and SyncControls carries that state to the panels, spin edits, direction buttons
 * and caption. Data flows back as well, because a change of a spin edit's text runs a handler that
 * stores the number, even in the middle of a sync. Many tests therefore look at both the control
 * and the stored value. Since the state is global, it is reset before each test, and a sync
 * happens only where a test asks for it.
 */
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "editing/ControlSync.h"
#include "editing/KeyboardCommands.h"
#include "editing/MouseJump.h"
#include "editing/PanelCommands.h"
#include "session/EditorState.h"
#include "support/EditorControlsFixture.h"
#include "support/FakeKeyState.h"
#include "support/GuiTestMain.h"
#include "support/RecordingSoundPlayer.h"

using namespace LevelEditor;

using PanelCommand = void (*)();
// Lets a function pointer travel through a QVariant, which addColumn and QFETCH need for the
// "command" columns.
Q_DECLARE_METATYPE(PanelCommand)

namespace {

// Counts the times a widget is shown or hidden.
class VisibilityEvents : public QObject {
public:
    // Goes up by one for a show and for a hide alike, so hiding a shown panel once gives 1.
    int count = 0;

protected:
    // ShowToParent and HideToParent follow a widget's own shown or hidden state inside its parent,
    // so they are counted even while the window itself is not on screen.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            ++count;
        }
        // The event is only watched: returning true would keep it from the panel.
        return false;
    }
};

}  // namespace

// Each test, and each data row of a test, runs between its own init() and cleanup(), so no row
// sees the state or widgets of the one before.
class PanelsTest : public QObject {
    Q_OBJECT

private:
    // Owns the window and its controls for one test; the raw widget pointers taken from it are
    // valid until cleanup().
    std::unique_ptr<EditorControlsFixture> fixture_;

    // One pass of the sync over the fixture's controls. Tests call it explicitly, so they can look
    // at the state before and after it.
    void Sync() { SyncControls(fixture_->controls); }

    // Replaces the whole text of a spin edit by typing, as a user selecting it and typing over.
    static void TypeInto(TCSpinEdit* spin, const QString& text) {
        // With everything selected, the first key typed replaces the old text. An empty text has
        // no key to type, so Backspace deletes the selection instead.
        spin->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(spin, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(spin, text);
        }
    }

private slots:
    // Tests show a window and then destroy it; closing the last one must not ask the application
    // to quit while others are still to run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        ResetLevelStore();
        editorState = EditorState{};
        // Column 45, row 45 is the starting place the tests rely on: a mouse jump row expecting
        // 45, 45 means that the cursor did not move.
        editorState.cursorX = 45;
        editorState.cursorY = 45;
        fixture_ = std::make_unique<EditorControlsFixture>();
    }

    // Destroys the widgets here rather than at the next init(), so none outlives its test.
    void cleanup() { fixture_.reset(); }

    // --- the mouse jump ---

    void mouseJump_data() {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // A cell is 3 pixels wide and high. The column is 8 + (x - 544) / 3 and the row 7 + (y -
        // 26) / 3, rounded down: x 700 gives 8 + 52 = 60, and y 200 gives 7 + 58 = 65.
        QTest::newRow("top-left corner") << true << 544 << 27 << 8 << 7;
        QTest::newRow("bottom-right corner") << true << 765 << 253 << 81 << 82;
        QTest::newRow("inside a cell") << true << 700 << 200 << 60 << 65;
        // Columns start at x 544 and rows at y 26, so 546 and 28 are still column 8, row 7, while
        // 547 and 29 begin column 9, row 8.
        QTest::newRow("last pixel of a cell") << true << 546 << 28 << 8 << 7;
        QTest::newRow("first pixel of the next cell") << true << 547 << 29 << 9 << 8;
        // By the division y 26 would belong to row 7, but the area accepted starts at y 27, so the
        // cursor stays.
        QTest::newRow("top pixel row of row 7") << true << 600 << 26 << 45 << 45;
        // The area runs from x 544 to 765 and from y 27 to 253, both ends included; these rows
        // step one pixel outside it.
        QTest::newRow("left of the area") << true << 543 << 100 << 45 << 45;
        QTest::newRow("right of the area") << true << 766 << 100 << 45 << 45;
        QTest::newRow("below the area") << true << 600 << 254 << 45 << 45;
        QTest::newRow("on the picture, off the map") << true << 300 << 300 << 45 << 45;
        QTest::newRow("no button held") << false << 544 << 27 << 45 << 45;
    }

    void mouseJump() {
        QFETCH(bool, down);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, column);
        QFETCH(int, row);
        editorState.mouseDown = down;
        editorState.mouseX = x;
        editorState.mouseY = y;

        ApplyMouseJump();

        QCOMPARE(editorState.cursorX, column);
        QCOMPARE(editorState.cursorY, row);
    }

    // The jump depends on the button being held, not on the moment it went down: the second call
    // with the same mouse position must put the cursor back on column 8.
    void mouseJumpRepeatsWhileHeld() {
        editorState.mouseDown = true;
        editorState.mouseX = 544;
        editorState.mouseY = 27;
        ApplyMouseJump();
        editorState.cursorX = 45;  // an arrow key moves it away in the next tick
        ApplyMouseJump();
        QCOMPARE(editorState.cursorX, 8);

        // The mouse position is still inside the area, so the released button alone has to stop
        // the jump.
        editorState.mouseDown = false;
        editorState.cursorX = 45;
        ApplyMouseJump();
        QCOMPARE(editorState.cursorX, 45);
    }

    // --- the kind buttons ---

    void kindButtons_data() {
        QTest::addColumn<PanelCommand>("command");
        QTest::addColumn<bool>("bonus");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Bonus kinds go from 1 to 4 and enemy kinds from 1 to 6, and the buttons stop at both
        // ends without wrapping.
        QTest::newRow("bonus up 1") << &BonusKindUp << true << 1 << 2;
        QTest::newRow("bonus up 3") << &BonusKindUp << true << 3 << 4;
        QTest::newRow("bonus up at 4") << &BonusKindUp << true << 4 << 4;
        QTest::newRow("bonus down 4") << &BonusKindDown << true << 4 << 3;
        QTest::newRow("bonus down 2") << &BonusKindDown << true << 2 << 1;
        QTest::newRow("bonus down at 1") << &BonusKindDown << true << 1 << 1;
        // Kind 0 means that the cell has none. Up turns it into kind 1, while down never takes a
        // kind 1 back to 0.
        QTest::newRow("bonus up on no bonus") << &BonusKindUp << true << 0 << 1;
        QTest::newRow("bonus down on no bonus") << &BonusKindDown << true << 0 << 0;
        QTest::newRow("enemy up 1") << &EnemyKindUp << false << 1 << 2;
        QTest::newRow("enemy up 5") << &EnemyKindUp << false << 5 << 6;
        QTest::newRow("enemy up at 6") << &EnemyKindUp << false << 6 << 6;
        QTest::newRow("enemy down 6") << &EnemyKindDown << false << 6 << 5;
        QTest::newRow("enemy down 2") << &EnemyKindDown << false << 2 << 1;
        QTest::newRow("enemy down at 1") << &EnemyKindDown << false << 1 << 1;
        QTest::newRow("enemy up on no enemy") << &EnemyKindUp << false << 0 << 1;
        QTest::newRow("enemy down on no enemy") << &EnemyKindDown << false << 0 << 0;
        // A kind above the range is not pulled into it: down takes one step, 9 to 8, and up leaves
        // 9 alone.
        QTest::newRow("loaded bonus 9 steps down") << &BonusKindDown << true << 9 << 8;
        QTest::newRow("loaded bonus 9 stays up") << &BonusKindUp << true << 9 << 9;
    }

    void kindButtons() {
        QFETCH(PanelCommand, command);
        QFETCH(bool, bonus);
        QFETCH(int, before);
        QFETCH(int, after);
        // A reference to the field in the cell itself, so the comparison after the command reads
        // what the command wrote.
        std::int32_t& kind = bonus ? CursorCell().bonusKind : CursorCell().enemyKind;
        kind = before;
        // Different nonzero counts, so that a step up, a step down or a reset to 0 would each
        // show.
        levelStore.bonusCount[0] = 3;
        levelStore.enemyCount[0] = 4;

        command();

        QCOMPARE(kind, after);
        // The counters belong to the keyboard toggles alone.
        QCOMPARE(levelStore.bonusCount[0], 3);
        QCOMPARE(levelStore.enemyCount[0], 4);
    }

    void enemyPropertiesGoToTheCellUnderTheCursor() {
        // Level, column and row all differ from the starting ones, and column differs from row.
        // CellAt takes level, row, column, so the cursor at X 20, Y 30 is CellAt(5, 30, 20).
        editorState.cursorX = 20;
        editorState.cursorY = 30;
        editorState.currentLevel = 5;

        SetEnemySpeed(3);
        SetEnemyDirection(true);

        QCOMPARE(CellAt(5, 30, 20).enemySpeed, 3);
        QCOMPARE(CellAt(5, 30, 20).enemyDirection, true);
        // Setting speed and direction neither needs an enemy in the cell nor puts one there.
        QCOMPARE(CellAt(5, 30, 20).enemyKind, 0);
        SetEnemyDirection(false);
        QCOMPARE(CellAt(5, 30, 20).enemyDirection, false);
        // The cell where the cursor stood at the start still has the speed of a reset cell.
        QCOMPARE(CellAt(0, 45, 45).enemySpeed, 1);
    }

    // --- the level buttons and the caption ---

    void levelButtons_data() {
        QTest::addColumn<PanelCommand>("command");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("caption");
        // Levels are stored as 0 to 99 and shown as 1 to 100, so the caption is the index plus
        // one. At either end the command leaves the level as it is.
        QTest::newRow("previous at 0") << &PreviousLevel << 0 << 0 << QStringLiteral("УРОВЕНЬ  1");
        QTest::newRow("next from 0") << &NextLevel << 0 << 1 << QStringLiteral("УРОВЕНЬ  2");
        QTest::newRow("next to 99") << &NextLevel << 98 << 99 << QStringLiteral("УРОВЕНЬ  100");
        QTest::newRow("next at 99") << &NextLevel << 99 << 99 << QStringLiteral("УРОВЕНЬ  100");
        QTest::newRow("previous from 99")
            << &PreviousLevel << 99 << 98 << QStringLiteral("УРОВЕНЬ  99");
        QTest::newRow("previous to 0") << &PreviousLevel << 1 << 0 << QStringLiteral("УРОВЕНЬ  1");
    }

    void levelButtons() {
        QFETCH(PanelCommand, command);
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, caption);
        editorState.currentLevel = before;
        editorState.cursorX = 30;
        editorState.cursorY = 60;
        // Not the starting values, so a level change that reset the cursor or the palette would be
        // noticed.
        editorState.paletteTR.index = 4;

        command();

        QCOMPARE(editorState.currentLevel, after);
        QCOMPARE(LevelCaption(editorState.currentLevel), caption);
        // The command changes only the state as far as this test relies on it; the label is
        // compared after a sync has written the caption.
        Sync();
        QCOMPARE(fixture_->Label1->text(), caption);
        // Changing the level moves nothing else.
        QCOMPARE(editorState.cursorX, 30);
        QCOMPARE(editorState.cursorY, 60);
        QCOMPARE(editorState.paletteTR.index, 4);
    }

    void levelsToSaveIsStoredAsGiven() {
        SetLevelsToSave(17);
        QCOMPARE(editorState.levelsToSave, 17);
    }

    // --- SyncControls ---

    void panelsFollowTheCell_data() {
        QTest::addColumn<int>("bonusKind");
        QTest::addColumn<int>("enemyKind");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<bool>("bonusShown");
        QTest::addColumn<bool>("enemyShown");
        // The panels start both hidden and both shown, because a sync has to hide a panel as well
        // as show it.
        QTest::newRow("empty cell, panels hidden") << 0 << 0 << false << false << false;
        QTest::newRow("empty cell, panels shown") << 0 << 0 << true << false << false;
        QTest::newRow("bonus") << 3 << 0 << false << true << false;
        QTest::newRow("enemy") << 0 << 2 << false << false << true;
        QTest::newRow("both") << 1 << 6 << false << true << true;
        QTest::newRow("both, already shown") << 4 << 1 << true << true << true;
        QTest::newRow("bonus, enemy panel was shown") << 2 << 0 << true << true << false;
        // Any kind other than 0 counts as present, so a test for kind > 0 would wrongly hide these
        // panels.
        QTest::newRow("loaded negative kinds") << -1 << -7 << false << true << true;
    }

    void panelsFollowTheCell() {
        QFETCH(int, bonusKind);
        QFETCH(int, enemyKind);
        QFETCH(bool, shownBefore);
        QFETCH(bool, bonusShown);
        QFETCH(bool, enemyShown);
        CursorCell().bonusKind = bonusKind;
        CursorCell().enemyKind = enemyKind;
        fixture_->PanBonus->setVisible(shownBefore);
        fixture_->PanVrag->setVisible(shownBefore);

        Sync();

        // isHidden() tells the panel's own state. isVisible() would be false for every child as
        // long as the window has not been shown.
        QCOMPARE(!fixture_->PanBonus->isHidden(), bonusShown);
        QCOMPARE(!fixture_->PanVrag->isHidden(), enemyShown);
    }

    void enemyPanelShowsSpeedAndDirection_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("rightBefore");
        QTest::addColumn<QString>("shown");
        QTest::newRow("speed 3 right, none selected") << 3 << true << false << "3";
        QTest::newRow("speed 1 left, right selected") << 1 << false << true << "1";
        QTest::newRow("speed 4 right, right selected") << 4 << true << true << "4";
        QTest::newRow("speed 2 left, left selected") << 2 << false << false << "2";
    }

    void enemyPanelShowsSpeedAndDirection() {
        QFETCH(int, speed);
        QFETCH(bool, right);
        QFETCH(bool, rightBefore);
        QFETCH(QString, shown);
        // The direction buttons as the user left them, e.g. with the keyboard.
        (rightBefore ? fixture_->RIGHT : fixture_->LEFT)->setChecked(true);
        // The values go by position: after the first come enemyKind, enemyDirection, enemySpeed
        // and bonusKind.
        CursorCell() = LevelCell{'S', 2, right, speed, 0, false, false};

        Sync();

        QCOMPARE(fixture_->SPEED->text(), shown);
        QCOMPARE(fixture_->RIGHT->isChecked(), right);
        QCOMPARE(fixture_->LEFT->isChecked(), !right);
        // Moving the controls can run their handlers, which write to the cell; after the sync the
        // cell must still hold what it held before.
        QCOMPARE(CursorCell().enemyDirection, right);
        QCOMPARE(CursorCell().enemySpeed, speed);
    }

    void withoutEnemyTheEnemyControlsKeepTheirValues() {
        CursorCell() = LevelCell{'S', 1, true, 3, 0, false, false};
        Sync();
        // The cell now differs from the controls in speed and direction, so a sync that still
        // copied them would show 1 and LEFT.
        CursorCell().enemyKind = 0;
        CursorCell().enemySpeed = 1;
        CursorCell().enemyDirection = false;

        Sync();

        QVERIFY(fixture_->PanVrag->isHidden());
        QCOMPARE(fixture_->SPEED->text(), QStringLiteral("3"));
        QVERIFY(fixture_->RIGHT->isChecked());
        // The 3 left in the hidden SPEED must not be written into a cell without an enemy.
        QCOMPARE(CursorCell().enemySpeed, 1);
    }

    void saveCountAndCaption() {
        editorState.levelsToSave = 12;
        editorState.currentLevel = 41;

        Sync();

        QCOMPARE(fixture_->CSpinEdit1->text(), QStringLiteral("12"));
        QCOMPARE(editorState.levelsToSave, 12);
        QCOMPARE(fixture_->Label1->text(), QStringLiteral("УРОВЕНЬ  42"));
    }

    void syncingAnUnchangedStateIsSilent() {
        CursorCell() = LevelCell{'S', 3, true, 2, 1, false, false};
        editorState.levelsToSave = 5;
        // Brings the controls in line with the state first; the spies are set up after it and so
        // count only what later syncs do.
        Sync();
        QSignalSpy speedChanges(fixture_->SPEED, &TCSpinEdit::OnChange);
        QSignalSpy countChanges(fixture_->CSpinEdit1, &TCSpinEdit::OnChange);
        QSignalSpy leftToggles(fixture_->LEFT, &QRadioButton::toggled);
        QSignalSpy rightToggles(fixture_->RIGHT, &QRadioButton::toggled);
        VisibilityEvents bonusEvents;
        VisibilityEvents enemyEvents;
        // The filters are locals and go before the panels do; Qt drops a destroyed event filter by
        // itself.
        fixture_->PanBonus->installEventFilter(&bonusEvents);
        fixture_->PanVrag->installEventFilter(&enemyEvents);

        Sync();
        CursorCell().enemyKind = 0;
        CursorCell().bonusKind = 0;
        Sync();  // hides both panels once
        Sync();  // and then nothing more

        QCOMPARE(speedChanges.count(), 0);
        QCOMPARE(countChanges.count(), 0);
        QCOMPARE(leftToggles.count(), 0);
        QCOMPARE(rightToggles.count(), 0);
        // One hide each: the sync before the kinds were cleared and the second one after it add
        // nothing.
        QCOMPARE(bonusEvents.count, 1);
        QCOMPARE(enemyEvents.count, 1);
    }

    void syncRunsInItsOrder() {
        // The speed 3 and the count 9 must differ from what the new spin edits show, or OnChange
        // would not fire and nothing would be recorded.
        editorState.currentLevel = 4;
        editorState.levelsToSave = 9;
        CursorCell() = LevelCell{'S', 2, true, 3, 1, false, false};
        QStringList seen;
        // What the other controls show at the moment each spin edit's handler runs.
        auto describe = [this] {
            return QStringLiteral("bonus %1, enemy %2, right %3, caption '%4'")
                .arg(int(!fixture_->PanBonus->isHidden()))
                .arg(int(!fixture_->PanVrag->isHidden()))
                .arg(int(fixture_->RIGHT->isChecked()))
                .arg(fixture_->Label1->text());
        };
        // The slot runs directly inside the sync, at the moment the text changes, so it catches
        // the controls half updated.
        QObject::connect(fixture_->SPEED, &TCSpinEdit::OnChange,
                         [&] { seen.append(QStringLiteral("SPEED: ") + describe()); });
        QObject::connect(fixture_->CSpinEdit1, &TCSpinEdit::OnChange,
                         [&] { seen.append(QStringLiteral("CSpinEdit1: ") + describe()); });

        Sync();

        // The order this pins down: bonus panel, SPEED, then direction and enemy panel, then
        // CSpinEdit1, and the caption last. When SPEED changes, its panel is still hidden and
        // RIGHT still unchecked.
        QCOMPARE(seen, (QStringList{QStringLiteral("SPEED: bonus 1, enemy 0, right 0, caption ''"),
                                    QStringLiteral("CSpinEdit1: bonus 1, enemy 1, right 1, "
                                                   "caption ''")}));
        QCOMPARE(fixture_->Label1->text(), QStringLiteral("УРОВЕНЬ  5"));
    }

    // --- the spin edits' change handlers running inside the sync ---

    void typedSpeedIsStoredThenLimitedByTheNextSync() {
        CursorCell() = LevelCell{'S', 1, false, 2, 0, false, false};
        Sync();
        QCOMPARE(fixture_->SPEED->text(), QStringLiteral("2"));

        // The handler stores 9 as typed. The next sync limits it to 4, which changes the text, and
        // that change makes the handler store 4 in the cell.
        TypeInto(fixture_->SPEED, QStringLiteral("9"));
        QCOMPARE(CursorCell().enemySpeed, 9);

        Sync();
        QCOMPARE(fixture_->SPEED->text(), QStringLiteral("4"));
        QCOMPARE(CursorCell().enemySpeed, 4);
    }

    void clearedSpeedFieldStoresTheMinimum() {
        CursorCell() = LevelCell{'S', 1, false, 3, 0, false, false};
        Sync();

        // No sync follows, so the minimum 1 has to reach both the cell and the text as part of the
        // edit itself.
        TypeInto(fixture_->SPEED, QString());

        QCOMPARE(CursorCell().enemySpeed, 1);
        QCOMPARE(fixture_->SPEED->text(), QStringLiteral("1"));
    }

    void typedSaveCountIsLimitedByTheNextSync() {
        Sync();
        // The save count takes the same path with 50 as its limit: 75 is stored at once and
        // becomes 50 at the next sync.
        TypeInto(fixture_->CSpinEdit1, QStringLiteral("75"));
        QCOMPARE(editorState.levelsToSave, 75);

        Sync();
        QCOMPARE(fixture_->CSpinEdit1->text(), QStringLiteral("50"));
        QCOMPARE(editorState.levelsToSave, 50);
    }

    void loadedValueMeetsTheShownText_data() {
        QTest::addColumn<bool>("speed");  // SPEED and the cell's speed, or the save count
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<int>("storedAfter");
        // The limited value returns to the store only through a change of the text. Loaded 7 over
        // a shown 2 turns the text into 4, so the handler stores 4.
        QTest::newRow("speed 7, showing 2") << true << 2 << 7 << "4" << 4;
        // Here 7 is limited to 4, which the field already shows: no change, no handler, and the
        // cell keeps its 7.
        QTest::newRow("speed 7, showing 4") << true << 4 << 7 << "4" << 7;
        QTest::newRow("speed 3, showing 2") << true << 2 << 3 << "3" << 3;
        QTest::newRow("speed -5, showing 2") << true << 2 << -5 << "1" << 1;
        QTest::newRow("speed 0, showing 1") << true << 1 << 0 << "1" << 0;
        QTest::newRow("count 80, showing 10") << false << 10 << 80 << "50" << 50;
        QTest::newRow("count 80, showing 50") << false << 50 << 80 << "50" << 80;
        QTest::newRow("count 30, showing 10") << false << 10 << 30 << "30" << 30;
        QTest::newRow("count 0, showing 10") << false << 10 << 0 << "1" << 1;
        // The same at the lower end: 0 is limited to the 1 already shown, so the stored count
        // stays 0.
        QTest::newRow("count 0, showing 1") << false << 1 << 0 << "1" << 0;
    }

    void loadedValueMeetsTheShownText() {
        QFETCH(bool, speed);
        QFETCH(int, shownBefore);
        QFETCH(int, loaded);
        QFETCH(QString, shownAfter);
        QFETCH(int, storedAfter);
        // Without an enemy the sync leaves SPEED alone, and the speed rows would test nothing.
        CursorCell().enemyKind = 1;
        TCSpinEdit* spin = speed ? fixture_->SPEED : fixture_->CSpinEdit1;
        std::int32_t& stored = speed ? CursorCell().enemySpeed : editorState.levelsToSave;
        // Must come before the loaded value is stored, since the change handler may write
        // shownBefore into the same place.
        spin->SetValue(shownBefore);
        stored = loaded;  // as a level file would leave it

        Sync();

        QCOMPARE(spin->text(), shownAfter);
        QCOMPARE(stored, storedAfter);
    }

    // --- hiding a panel that holds the focus ---

    void hidingThePanelWithTheFocusLeavesNoFocus_data() {
        QTest::addColumn<bool>("enemyPanel");
        QTest::addColumn<QString>("focusOn");
        QTest::addColumn<int>("key");  // 0: hidden by the sync
        // focusOn is the object name used to find the widget. A key of 0 leaves the hiding to
        // SyncControls; Q removes the bonus and W the enemy through the keyboard commands.
        QTest::newRow("bonus button, sync") << false << "B_Button_1" << 0;
        QTest::newRow("bonus button, Q") << false << "B_Button_2" << int('Q');
        QTest::newRow("SPEED, sync") << true << "SPEED" << 0;
        QTest::newRow("SPEED, W") << true << "SPEED" << int('W');
        QTest::newRow("direction button, W") << true << "RIGHT" << int('W');
        QTest::newRow("enemy kind button, sync") << true << "V_Button_2" << 0;
    }

    void hidingThePanelWithTheFocusLeavesNoFocus() {
        QFETCH(bool, enemyPanel);
        QFETCH(QString, focusOn);
        QFETCH(int, key);
        // The cell holds the bonus or enemy for the key to remove; the sync finds none.
        if (key != 0) {
            (enemyPanel ? CursorCell().enemyKind : CursorCell().bonusKind) = 1;
        }
        QWidget* panel = enemyPanel ? fixture_->PanVrag : fixture_->PanBonus;
        // Shown by hand, since no sync has run yet and a widget in a hidden panel cannot take the
        // focus.
        panel->setVisible(true);
        QVERIFY(fixture_->ShowAndActivate());
        auto* target = fixture_->window.findChild<QWidget*>(focusOn);
        QVERIFY(target != nullptr);
        target->setFocus();
        // Makes sure that the focus really was in the panel; otherwise the checks for no focus
        // could pass without testing anything.
        QVERIFY(target->hasFocus());

        if (key != 0) {
            RecordingSoundPlayer sound;
            FakeKeyState pressed{key};
            // No sync follows in this branch, so the keyboard command itself has to hide the panel
            // and clear the focus.
            ApplyKeyboardCommands(pressed, sound, fixture_->controls);
        } else {
            Sync();
        }

        QVERIFY(panel->isHidden());
        // By default Qt hands the focus of a widget being hidden to the next one in the tab order,
        // so having none takes a deliberate step.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        // The window also remembers a focus widget of its own, which would get the focus back when
        // the window is next activated.
        QCOMPARE(fixture_->window.focusWidget(), nullptr);
    }

    void hidingAPanelWithoutTheFocusLeavesItWhereItIs() {
        // The cell holds no enemy, so the sync hides this panel. The focus is in CSpinEdit1,
        // outside it, and must not be cleared along with it.
        fixture_->PanVrag->setVisible(true);
        QVERIFY(fixture_->ShowAndActivate());
        fixture_->CSpinEdit1->setFocus();

        Sync();

        QVERIFY(fixture_->PanVrag->isHidden());
        QCOMPARE(QApplication::focusWidget(), fixture_->CSpinEdit1);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
GUI_QTEST_MAIN(PanelsTest)
#include "panels_test.moc"
