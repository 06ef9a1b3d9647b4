/*
 * Tests ApplyKeyboardCommands, which turns the keys of one tick into changes to the global
 * editorState and levelStore, to the two panels, to a close request and to sounds. Before each
 * case, init() resets both globals, the sound recorder and the GUI fixture; the case then sets its
 * own start, runs one or more ticks through Tick() and checks the result, often as one KeyOutcome
 * that Outcome() reads back. The tables cover each key alone, pressed and held keys together,
 * palette wrap, cursor edges, the placing limit and the counter extremes. Because the state is
 * global, a case that skipped the reset would see what the one before it left.
 */
#include <QApplication>
#include <QList>
#include <QTest>
#include <limits>
#include <memory>

#include "editing/KeyboardCommands.h"
#include "session/EditorState.h"
#include "support/EditorControlsFixture.h"
#include "support/FakeKeyState.h"
#include "support/GuiTestMain.h"
#include "support/RecordingSoundPlayer.h"

using namespace LevelEditor;

namespace {

// The sound names as QStrings, so that the lists of expected sounds compare directly with what the
// recorder collected.
const QString kStep = QString::fromLatin1(kStepSound);
const QString kClick = QString::fromLatin1(kClickSound);

// The 25 command keys, last of the table first.
constexpr int kKeysInReverseOrder[] = {
    'W', 'Q', 'P', 'G', 'E', 'K', 'L', 'I',   'O',     'Y',     'U',      'R',      'T',
    '7', '6', '3', '2', '1', 'D', 'S', VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_ESCAPE};

// Everything a command key may change, read after one tick. The defaults are the state each
// case of the key table starts from: a reset store, the cursor at column 45, row 45 on a cell
// that holds the tile '?', all palette positions 0 and both panels shown.
struct KeyOutcome {
    // The members stand in the order in which designated initializers must name them. Moving one
    // breaks every KeyOutcome{.a = ..., .b = ...} below that names it out of order. A changed
    // default changes the expected result of each row that leaves that member out.
    int closeRequests = 0;
    int cursorX = 45;
    int cursorY = 45;
    char tile = '?';
    int paletteTR = 0;
    int paletteUY = 0;
    int paletteOI = 0;
    int paletteLK = 0;
    bool babyMark = false;
    bool platformMark = false;
    int bonusKind = 0;
    int enemyKind = 0;
    int enemySpeed = 1;
    bool enemyDirection = false;
    int platformCount = 0;
    int bonusCount = 0;
    int enemyCount = 0;
    bool bonusPanelShown = true;
    bool enemyPanelShown = true;

    // Compares member by member, so a member added above is compared at once. Outcome() and
    // toString() have to be extended by hand; otherwise the new member keeps its default in every
    // outcome read back, and failure messages do not show it.
    bool operator==(const KeyOutcome&) const = default;
};

// QCOMPARE finds this overload through the argument's namespace and prints both sides with it on a
// mismatch. Qt Test releases the text with delete[], which is why it is copied with qstrdup. The
// 19 arg() calls fill the markers from the lowest number up, so their order must match the
// numbering in the text.
char* toString(const KeyOutcome& o) {
    return qstrdup(
        QStringLiteral("close %1, cursor (%2,%3), tile '%4', palettes %5/%6/%7/%8, baby %9, "
                       "platform %10, bonus %11, enemy %12 speed %13 right %14, counts "
                       "%15/%16/%17, panels %18/%19")
            .arg(o.closeRequests)
            .arg(o.cursorX)
            .arg(o.cursorY)
            .arg(QChar::fromLatin1(o.tile))
            .arg(o.paletteTR)
            .arg(o.paletteUY)
            .arg(o.paletteOI)
            .arg(o.paletteLK)
            .arg(o.babyMark)
            .arg(o.platformMark)
            .arg(o.bonusKind)
            .arg(o.enemyKind)
            .arg(o.enemySpeed)
            .arg(o.enemyDirection)
            .arg(o.platformCount)
            .arg(o.bonusCount)
            .arg(o.enemyCount)
            .arg(o.bonusPanelShown)
            .arg(o.enemyPanelShown)
            .toUtf8()
            .constData());
}

}  // namespace

// Lets a KeyOutcome travel through the test tables, which store their values by meta type. The
// macro specializes a Qt template, so it stands at global scope, outside the unnamed namespace,
// and ahead of the first addColumn<KeyOutcome>.
Q_DECLARE_METATYPE(KeyOutcome)

class KeyboardCommandsTest : public QObject {
    Q_OBJECT

private:
    // Owns the window, the panels and the controls handed to the commands. It is empty outside the
    // span from init() to cleanup(), so only test bodies and the helpers they call may use it.
    std::unique_ptr<EditorControlsFixture> fixture_;
    // Lives as long as the test object, unlike the fixture, so init() has to replace it to forget
    // the sounds of the case before.
    RecordingSoundPlayer sound_;

    // Takes the keys by reference so that a test can ask them afterwards what the tick did with
    // them, such as PressesLeft() or Asked().
    CommandResult Tick(FakeKeyState& keys) {
        return ApplyKeyboardCommands(keys, sound_, fixture_->controls);
    }
    // The keys pressed since the last tick, in this order, and still held.
    CommandResult Tick(std::initializer_list<int> pressed) {
        // A new key state for each call makes every key in the list a fresh press. That is why a
        // toggle acts again in a second Tick({'Q'}), while a key given through Hold() would not
        // toggle. A key both pressed and still held acts once in the tick, not twice.
        FakeKeyState keys(pressed);
        return Tick(keys);
    }

    // The state the key table starts from (see KeyOutcome).
    void PrepareKeyTableStart() {
        // A reset cell holds 'S', the very tile the S key writes, so with the default tile that
        // key would show no change. No key writes '?'. Only the cell under the cursor is marked:
        // after an arrow, Outcome() reads the neighbour, which is why the arrow rows expect 'S'.
        CursorCell().tile = '?';
        // Q and W hide these panels, which can only be seen if the panels are not hidden
        // beforehand.
        fixture_->PanBonus->setVisible(true);
        fixture_->PanVrag->setVisible(true);
    }

    // Reads the cell under the cursor and the counters of the current level as they stand after
    // the tick, so a moved cursor or another level changes which cell and counters are reported.
    // The panels are asked with isHidden(), which tells whether the widget itself was hidden;
    // isVisible() would also be false for a panel whose parent window is not on screen.
    KeyOutcome Outcome() const {
        const LevelCell& cell = CursorCell();
        const int level = editorState.currentLevel;
        return KeyOutcome{
            .closeRequests = fixture_->window.closeRequests,
            .cursorX = editorState.cursorX,
            .cursorY = editorState.cursorY,
            .tile = static_cast<char>(cell.tile),
            .paletteTR = editorState.paletteTR.index,
            .paletteUY = editorState.paletteUY.index,
            .paletteOI = editorState.paletteOI.index,
            .paletteLK = editorState.paletteLK.index,
            .babyMark = cell.babyMark,
            .platformMark = cell.platformMark,
            .bonusKind = cell.bonusKind,
            .enemyKind = cell.enemyKind,
            .enemySpeed = cell.enemySpeed,
            .enemyDirection = cell.enemyDirection,
            .platformCount = levelStore.platformCount[level],
            .bonusCount = levelStore.bonusCount[level],
            .enemyCount = levelStore.enemyCount[level],
            .bonusPanelShown = !fixture_->PanBonus->isHidden(),
            .enemyPanelShown = !fixture_->PanVrag->isHidden(),
        };
    }

private slots:
    // By default Qt asks the application to quit once its last visible window closes. Fixtures
    // come and go with every case, so one closing window must not end the run for the cases after
    // it.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Qt Test runs this before every test function and again before every row of its table, so
    // rows do not build on each other. Column 45, row 45 lies well inside the range the arrows
    // allow, columns 8 to 81 and rows 7 to 82, so a step in each direction succeeds unless a case
    // moves the cursor first.
    void init() {
        ResetLevelStore();
        editorState = EditorState{};
        editorState.cursorX = 45;
        editorState.cursorY = 45;
        // Replacing the whole recorder drops the onPlay callback along with the list of sounds.
        // soundPlaysAfterTheChange() leaves a callback there that refers to one of its local
        // variables, so it must be gone before the next tick plays a sound.
        sound_ = RecordingSoundPlayer{};
        fixture_ = std::make_unique<EditorControlsFixture>();
    }

    // Runs after failed cases too, so the widgets of one case are gone before the next init()
    // builds its own.
    void cleanup() { fixture_.reset(); }

    void eachKeyAlone_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<KeyOutcome>("expected");
        QTest::addColumn<QStringList>("sounds");

        // Escape only asks the window to close. The tick still ends with GoOn, as eachKeyAlone()
        // checks for every row, and no sound is played.
        QTest::newRow("Escape") << VK_ESCAPE << KeyOutcome{.closeRequests = 1} << QStringList{};
        QTest::newRow("Right") << VK_RIGHT << KeyOutcome{.cursorX = 46, .tile = 'S'}
                               << QStringList{kStep};
        QTest::newRow("Left") << VK_LEFT << KeyOutcome{.cursorX = 44, .tile = 'S'}
                              << QStringList{kStep};
        QTest::newRow("Down") << VK_DOWN << KeyOutcome{.cursorY = 46, .tile = 'S'}
                              << QStringList{kStep};
        QTest::newRow("Up") << VK_UP << KeyOutcome{.cursorY = 44, .tile = 'S'}
                            << QStringList{kStep};
        // The keys from S to 7, and E further down, write one fixed tile each without a sound. The
        // tile is often not the key's own letter: D writes a small 's', 1 writes '0' and 6 writes
        // 'a'.
        QTest::newRow("S") << int('S') << KeyOutcome{.tile = 'S'} << QStringList{};
        QTest::newRow("D") << int('D') << KeyOutcome{.tile = 's'} << QStringList{};
        QTest::newRow("1") << int('1') << KeyOutcome{.tile = '0'} << QStringList{};
        QTest::newRow("2") << int('2') << KeyOutcome{.tile = '6'} << QStringList{};
        QTest::newRow("3") << int('3') << KeyOutcome{.tile = 'G'} << QStringList{};
        QTest::newRow("6") << int('6') << KeyOutcome{.tile = 'a'} << QStringList{};
        QTest::newRow("7") << int('7') << KeyOutcome{.tile = 'd'} << QStringList{};
        // A palette key moves the position first and then writes the code found there. From
        // position 0, T goes to 1 and writes '2'; the code at 0, '1', is reached only by wrapping
        // or stepping back. R steps back from 0 to the last of the 15 codes, position 14, and
        // writes 'K'. The other three pairs work alike with 3, 8 and 7 codes.
        QTest::newRow("T") << int('T') << KeyOutcome{.tile = '2', .paletteTR = 1}
                           << QStringList{kStep};
        QTest::newRow("R") << int('R') << KeyOutcome{.tile = 'K', .paletteTR = 14}
                           << QStringList{kStep};
        QTest::newRow("U") << int('U') << KeyOutcome{.tile = '8', .paletteUY = 1}
                           << QStringList{kStep};
        QTest::newRow("Y") << int('Y') << KeyOutcome{.tile = '9', .paletteUY = 2}
                           << QStringList{kStep};
        QTest::newRow("O") << int('O') << KeyOutcome{.tile = 'L', .paletteOI = 1}
                           << QStringList{kStep};
        QTest::newRow("I") << int('I') << KeyOutcome{.tile = 'm', .paletteOI = 7}
                           << QStringList{kStep};
        QTest::newRow("L") << int('L') << KeyOutcome{.tile = 'w', .paletteLK = 1}
                           << QStringList{kStep};
        QTest::newRow("K") << int('K') << KeyOutcome{.tile = 'u', .paletteLK = 6}
                           << QStringList{kStep};
        QTest::newRow("E") << int('E') << KeyOutcome{.tile = 'E'} << QStringList{};
        // The baby mark has no counter, unlike the platform, bonus and enemy marks below, whose
        // rows also expect a count of 1.
        QTest::newRow("G") << int('G') << KeyOutcome{.babyMark = true} << QStringList{kClick};
        QTest::newRow("P") << int('P') << KeyOutcome{.platformMark = true, .platformCount = 1}
                           << QStringList{kClick};
        // Placing a bonus also hides the bonus panel, and W does the same with the enemy panel.
        // Each leaves the other's panel shown.
        QTest::newRow("Q") << int('Q')
                           << KeyOutcome{.bonusKind = 1, .bonusCount = 1, .bonusPanelShown = false}
                           << QStringList{kClick};
        QTest::newRow("W") << int('W')
                           << KeyOutcome{.enemyKind = 1, .enemyCount = 1, .enemyPanelShown = false}
                           << QStringList{kClick};
    }

    void eachKeyAlone() {
        QFETCH(int, key);
        QFETCH(KeyOutcome, expected);
        QFETCH(QStringList, sounds);
        PrepareKeyTableStart();

        QCOMPARE(Tick({key}), CommandResult::GoOn);

        QCOMPARE(Outcome(), expected);
        QCOMPARE(sound_.played, sounds);
    }

    void keysWithoutCommand_data() {
        QTest::addColumn<int>("key");
        // The digits that lie between the command digits 1, 2, 3, 6 and 7. newRow() copies the
        // name, so the temporary byte array may go away at the end of the statement.
        for (char digit : {'0', '4', '5', '8', '9'}) {
            QTest::newRow(QByteArray(1, digit).constData()) << int(digit);
        }
        QTest::newRow("A") << int('A');
        // Letter keys are known by the code of the capital letter. 't' is a different number from
        // 'T' and must not step the palette.
        QTest::newRow("lower-case t") << int('t');
        QTest::newRow("Space") << 0x20;
    }

    void keysWithoutCommand() {
        QFETCH(int, key);
        PrepareKeyTableStart();

        QCOMPARE(Tick({key}), CommandResult::GoOn);

        // A default KeyOutcome is exactly the prepared start, so this checks that nothing at all
        // changed.
        QCOMPARE(Outcome(), KeyOutcome{});
        QVERIFY(sound_.played.isEmpty());
    }

    // Every command key in the reverse of the table's order, all pressed since the last tick:
    // each acts once, in the order pressed, on what the ones before it left. The toggles set
    // their marks first, each palette steps back and forward to its start, the last tile
    // written is S, the arrows cancel out and Escape asks to close once.
    void everyCommandKeyPressedActsOnceInTheOrderPressed() {
        PrepareKeyTableStart();
        FakeKeyState keys;
        for (int key : kKeysInReverseOrder) {
            keys.Press(key);
        }

        QCOMPARE(Tick(keys), CommandResult::GoOn);

        QCOMPARE(Outcome(), (KeyOutcome{.closeRequests = 1,
                                        .tile = 'S',
                                        .babyMark = true,
                                        .platformMark = true,
                                        .bonusKind = 1,
                                        .enemyKind = 1,
                                        .platformCount = 1,
                                        .bonusCount = 1,
                                        .enemyCount = 1,
                                        .bonusPanelShown = false,
                                        .enemyPanelShown = false}));
        // W, Q, P and G click first. The 12 steps are the eight palette keys from K to T and the
        // four arrows; E, the seven fixed tile keys and Escape are silent.
        QStringList sounds{kClick, kClick, kClick, kClick};
        sounds << QStringList(12, kStep);
        QCOMPARE(sound_.played, sounds);
        // The tick has used up every press, so none is left to act again in a later tick.
        QCOMPARE(keys.PressesLeft(), 0u);
    }

    // Held since an earlier tick, the keys act again in the order of the table, on what the
    // ones before it left: the arrows cancel out, each palette steps forward and back, the last
    // tile written is E. The toggles and Escape acted at their press and do not act again.
    void everyHeldKeyButTheTogglesAndEscapeActsAgainInTableOrder() {
        PrepareKeyTableStart();
        FakeKeyState keys;
        for (int key : kKeysInReverseOrder) {
            keys.Hold(key);
        }

        QCOMPARE(Tick(keys), CommandResult::GoOn);

        // The four arrows return to the start cell before the first tile is written. All tiles
        // therefore land on one cell, and E, the last tile key of the table, overwrites the rest.
        QCOMPARE(Outcome(), KeyOutcome{.tile = 'E'});
        QCOMPARE(sound_.played, QStringList(12, kStep));
    }

    void togglesClearWhatIsSet_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<KeyOutcome>("expected");
        QTest::addColumn<QStringList>("sounds");
        // Starts from a cell holding a baby mark, a platform mark, bonus 3 and enemy 5, with
        // counters 10, 20 and 30.
        const KeyOutcome start{.babyMark = true,
                               .platformMark = true,
                               .bonusKind = 3,
                               .enemyKind = 5,
                               .platformCount = 10,
                               .bonusCount = 20,
                               .enemyCount = 30};
        // Each expected outcome is the start with only the fields changed that its key may touch,
        // so a toggle that also cleared a neighbouring mark would fail.
        KeyOutcome baby = start;
        baby.babyMark = false;
        KeyOutcome platform = start;
        platform.platformMark = false;
        platform.platformCount = 9;
        KeyOutcome bonus = start;
        bonus.bonusKind = 0;
        bonus.bonusCount = 19;
        // The panel is hidden when a bonus is removed as well as when one is placed.
        bonus.bonusPanelShown = false;
        KeyOutcome enemy = start;
        enemy.enemyKind = 0;
        enemy.enemyCount = 29;
        enemy.enemyPanelShown = false;
        QTest::newRow("G") << int('G') << baby << QStringList{kClick};
        QTest::newRow("P") << int('P') << platform << QStringList{kClick};
        QTest::newRow("Q") << int('Q') << bonus << QStringList{kClick};
        QTest::newRow("W") << int('W') << enemy << QStringList{kClick};
    }

    void togglesClearWhatIsSet() {
        QFETCH(int, key);
        QFETCH(KeyOutcome, expected);
        QFETCH(QStringList, sounds);
        PrepareKeyTableStart();
        LevelCell& cell = CursorCell();
        cell.babyMark = true;
        cell.platformMark = true;
        cell.bonusKind = 3;
        cell.enemyKind = 5;
        // Level 0 is the current level after init(). The three counters differ, so a toggle that
        // lowered the wrong one would be noticed. They need not agree with the marks in the cells,
        // since a toggle moves the counter by one and does not recount.
        levelStore.platformCount[0] = 10;
        levelStore.bonusCount[0] = 20;
        levelStore.enemyCount[0] = 30;

        QCOMPARE(Tick({key}), CommandResult::GoOn);

        QCOMPARE(Outcome(), expected);
        QCOMPARE(sound_.played, sounds);
    }

    void severalHeldKeysActInTableOrder_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<KeyOutcome>("expected");
        QTest::addColumn<QStringList>("sounds");

        // The keys are held in the order D, S. Acting in that order would leave 'S'; the table has
        // S before D, so 's' is written last.
        QTest::newRow("S and D leave s")
            << QList<int>{'D', 'S'} << KeyOutcome{.tile = 's'} << QStringList{};
        QTest::newRow("1 and E leave E")
            << QList<int>{'E', '1'} << KeyOutcome{.tile = 'E'} << QStringList{};
        // The position returns to 0, but the tile does not return to '?': T writes '2' at position
        // 1, then R steps back to 0 and writes '1'.
        QTest::newRow("T and R cancel out")
            << QList<int>{'R', 'T'} << KeyOutcome{.tile = '1', .paletteTR = 0}
            << QStringList{kStep, kStep};
        QTest::newRow("Right and Left cancel out")
            << QList<int>{VK_LEFT, VK_RIGHT} << KeyOutcome{} << QStringList{kStep, kStep};
        QTest::newRow("Down and Up cancel out")
            << QList<int>{VK_UP, VK_DOWN} << KeyOutcome{} << QStringList{kStep, kStep};
        // U, O and L each move their own palette to 1 and write '8', 'L' and 'w' into the same
        // cell, so only 'w' remains. In the order listed, '8' would remain.
        QTest::newRow("three palettes, the last one written")
            << QList<int>{'L', 'O', 'U'}
            << KeyOutcome{.tile = 'w', .paletteUY = 1, .paletteOI = 1, .paletteLK = 1}
            << QStringList{kStep, kStep, kStep};
        QTest::newRow("palette key then E")
            << QList<int>{'E', 'T'} << KeyOutcome{.tile = 'E', .paletteTR = 1}
            << QStringList{kStep};
        QTest::newRow("the four toggles held act no more")
            << QList<int>{'W', 'Q', 'P', 'G'} << KeyOutcome{} << QStringList{};
        // Neither G nor Escape acts while merely held, so no close request is made. T, held along
        // with them, still steps its palette and writes '2'.
        QTest::newRow("Escape held with others, which act")
            << QList<int>{'G', 'T', VK_ESCAPE} << KeyOutcome{.tile = '2', .paletteTR = 1}
            << QStringList{kStep};
    }

    // Keys held since an earlier tick, listed here in the reverse of the table's order.
    void severalHeldKeysActInTableOrder() {
        QFETCH(QList<int>, keys);
        QFETCH(KeyOutcome, expected);
        QFETCH(QStringList, sounds);
        PrepareKeyTableStart();
        FakeKeyState held;
        for (int key : keys) {
            held.Hold(key);
        }

        QCOMPARE(Tick(held), CommandResult::GoOn);

        QCOMPARE(Outcome(), expected);
        QCOMPARE(sound_.played, sounds);
    }

    void keysAfterAnArrowActOnTheCellItMovedTo() {
        CursorCell().tile = '?';

        Tick({VK_ESCAPE, VK_RIGHT, 'E', 'G'});

        QCOMPARE(fixture_->window.closeRequests, 1);
        // CellAt() takes level, row and column, so the column the arrow changed is the last
        // argument. The cell left behind keeps its '?' and gets no mark.
        QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('?'));
        QCOMPARE(CellAt(0, 45, 45).babyMark, false);
        QCOMPARE(CellAt(0, 45, 46).tile, std::uint8_t('E'));
        QCOMPARE(CellAt(0, 45, 46).babyMark, true);
        QCOMPARE(sound_.played, (QStringList{kStep, kClick}));
    }

    void soundPlaysAfterTheChange() {
        QList<std::uint8_t> tilesWhenHeard;
        // The callback looks at the cell at the moment the sound is played. If the sound came
        // before the write, it would see the 'S' of the reset cell instead of '2'.
        sound_.onPlay = [&](const QString&) { tilesWhenHeard.append(CursorCell().tile); };

        Tick({'T'});

        QCOMPARE(tilesWhenHeard, QList<std::uint8_t>{'2'});
    }

    // Lists the tile seen after each tick, starting from position 0. U, with three codes, goes to
    // 1, 2, 0, 1 and writes "8978"; Y walks the same palette the other way through 2, 1, 0, 2 and
    // writes "9879".
    void paletteStepsWrap_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("written");
        // One more tick than the palette has codes: the last tick shows the wrap.
        QTest::newRow("T") << int('T') << QByteArray("2345RTYUIOAFVK12");
        QTest::newRow("R") << int('R') << QByteArray("KVFAOIUYTR54321K");
        QTest::newRow("U") << int('U') << QByteArray("8978");
        QTest::newRow("Y") << int('Y') << QByteArray("9879");
        QTest::newRow("O") << int('O') << QByteArray("LCZXNMmBL");
        QTest::newRow("I") << int('I') << QByteArray("mMNXZCLBm");
        QTest::newRow("L") << int('L') << QByteArray("wertyuqw");
        QTest::newRow("K") << int('K') << QByteArray("uytrewqu");
    }

    void paletteStepsWrap() {
        QFETCH(int, key);
        QFETCH(QByteArray, written);
        QByteArray seen;
        // Every tick presses the key anew, and the position carries over in editorState. Each tick
        // makes one step and one sound, also at the wrap.
        for (qsizetype tick = 0; tick < written.size(); ++tick) {
            Tick({key});
            seen.append(static_cast<char>(CursorCell().tile));
        }
        QCOMPARE(seen, written);
        QCOMPARE(sound_.played.size(), written.size());
    }

    void palettePositionSurvivesLevelChange() {
        // The position belongs to the editor and not to a level. The first T moves it to 1 and
        // writes '2' on level 0; on level 7 the second T goes on to 2 and writes '3'.
        Tick({'T'});
        editorState.currentLevel = 7;
        Tick({'T'});
        QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('2'));
        QCOMPARE(CellAt(7, 45, 45).tile, std::uint8_t('3'));
    }

    void cursorStopsAtTheEdges_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("startX");
        QTest::addColumn<int>("startY");
        QTest::addColumn<int>("endX");
        QTest::addColumn<int>("endY");
        // For each direction, one row starts on the last allowed cell and one a step before it, so
        // a limit off by one in either direction fails.
        QTest::newRow("Right refused at 81") << VK_RIGHT << 81 << 45 << 81 << 45;
        QTest::newRow("Right reaches 81") << VK_RIGHT << 80 << 45 << 81 << 45;
        QTest::newRow("Left refused at 8") << VK_LEFT << 8 << 45 << 8 << 45;
        QTest::newRow("Left reaches 8") << VK_LEFT << 9 << 45 << 8 << 45;
        QTest::newRow("Down refused at 82") << VK_DOWN << 45 << 82 << 45 << 82;
        QTest::newRow("Down reaches 82") << VK_DOWN << 45 << 81 << 45 << 82;
        QTest::newRow("Up refused at 7") << VK_UP << 45 << 7 << 45 << 7;
        QTest::newRow("Up reaches 7") << VK_UP << 45 << 8 << 45 << 7;
        QTest::newRow("Right at the bottom-right corner") << VK_RIGHT << 81 << 82 << 81 << 82;
        QTest::newRow("Up at the top-left corner") << VK_UP << 8 << 7 << 8 << 7;
    }

    void cursorStopsAtTheEdges() {
        QFETCH(int, key);
        QFETCH(int, startX);
        QFETCH(int, startY);
        QFETCH(int, endX);
        QFETCH(int, endY);
        editorState.cursorX = startX;
        editorState.cursorY = startY;

        QCOMPARE(Tick({key}), CommandResult::GoOn);

        QCOMPARE(editorState.cursorX, endX);
        QCOMPARE(editorState.cursorY, endY);
        // The step sound is played even when the edge refuses the move.
        QCOMPARE(sound_.played, QStringList{kStep});
    }

    void holdingRightStopsAtColumn81() {
        // Column 81 is reached after 36 ticks, as 81 - 45 = 36. The last four ticks move nothing
        // but still make their sound.
        for (int tick = 0; tick < 40; ++tick) {
            Tick({VK_RIGHT});
        }
        QCOMPARE(editorState.cursorX, 81);
        QCOMPARE(sound_.played.size(), 40);
    }

    // Placing is allowed while the count is below 200, so 199 becomes 200 and 200 is refused. The
    // rows at 250 and 1000 show that a count already beyond the limit is refused too, which a test
    // for exactly 200 would miss.
    void limitOfPlacing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("placed");
        QTest::newRow("P at 0") << int('P') << 0 << true;
        QTest::newRow("P at 199") << int('P') << 199 << true;
        QTest::newRow("P at 200") << int('P') << 200 << false;
        QTest::newRow("P at 250") << int('P') << 250 << false;
        QTest::newRow("Q at 199") << int('Q') << 199 << true;
        QTest::newRow("Q at 200") << int('Q') << 200 << false;
        QTest::newRow("Q at 1000") << int('Q') << 1000 << false;
    }

    void limitOfPlacing() {
        QFETCH(int, key);
        QFETCH(int, count);
        QFETCH(bool, placed);
        // A reference into the store, so the checks after the tick read the new count without
        // choosing the counter again.
        std::int32_t& counter = key == 'P' ? levelStore.platformCount[0] : levelStore.bonusCount[0];
        counter = count;
        fixture_->PanBonus->setVisible(true);

        const CommandResult result = Tick({key});

        // A refused placement is what makes the tick return Stop. The count and the mark stay as
        // they were, and there is no click.
        QCOMPARE(result, placed ? CommandResult::GoOn : CommandResult::Stop);
        QCOMPARE(counter, placed ? count + 1 : count);
        const bool isPlaced = key == 'P' ? CursorCell().platformMark : CursorCell().bonusKind == 1;
        QCOMPARE(isPlaced, placed);
        QCOMPARE(sound_.played, placed ? QStringList{kClick} : QStringList{});
        // A refused bonus does not even hide the bonus panel.
        QCOMPARE(fixture_->PanBonus->isHidden(), key == 'Q' && placed);
    }

    void limitOfPlacingIsPerLevel() {
        // Both counters of level 0 are full, but only those of the current level, 1, decide, so
        // both keys place and count from 0 to 1.
        levelStore.platformCount[0] = 200;
        levelStore.bonusCount[0] = 200;
        editorState.currentLevel = 1;

        QCOMPARE(Tick({'P', 'Q'}), CommandResult::GoOn);

        QCOMPARE(levelStore.platformCount[1], 1);
        QCOMPARE(levelStore.bonusCount[1], 1);
    }

    void refusedPlatformStopsTheTick() {
        levelStore.platformCount[0] = 200;
        fixture_->PanBonus->setVisible(true);
        fixture_->PanVrag->setVisible(true);
        // These keys count as pressed since the last tick, in the order given; otherwise G would
        // not set its mark. Q and W come after P so that the stop has something to cut off.
        FakeKeyState held{VK_RIGHT, 'E', 'G', 'P', 'Q', 'W'};

        QCOMPARE(Tick(held), CommandResult::Stop);

        // The keys before P acted, on the cell the arrow moved to.
        QCOMPARE(editorState.cursorX, 46);
        QCOMPARE(CursorCell().tile, std::uint8_t('E'));
        QVERIFY(CursorCell().babyMark);
        // P changed nothing; Q and W were not even looked at.
        QVERIFY(!CursorCell().platformMark);
        QCOMPARE(levelStore.platformCount[0], 200);
        // Asked() lists the keys that were looked up. P at its end shows that the tick ended
        // there, not merely that Q and W had no effect.
        QCOMPARE(held.Asked().back(), int('P'));
        QCOMPARE(CursorCell().bonusKind, 0);
        QCOMPARE(CursorCell().enemyKind, 0);
        QCOMPARE(levelStore.bonusCount[0], 0);
        QCOMPARE(levelStore.enemyCount[0], 0);
        QVERIFY(!fixture_->PanBonus->isHidden());
        QVERIFY(!fixture_->PanVrag->isHidden());
        QCOMPARE(sound_.played, (QStringList{kStep, kClick}));
    }

    void refusedBonusStopsTheTick() {
        levelStore.bonusCount[0] = 200;
        fixture_->PanVrag->setVisible(true);
        // P comes before the full bonus counter and places normally, raising its count to 1. Q
        // then stops the tick before W, so the enemy panel stays shown.
        FakeKeyState held{'G', 'P', 'Q', 'W'};

        QCOMPARE(Tick(held), CommandResult::Stop);

        QVERIFY(CursorCell().babyMark);
        QVERIFY(CursorCell().platformMark);
        QCOMPARE(levelStore.platformCount[0], 1);
        QCOMPARE(CursorCell().bonusKind, 0);
        QCOMPARE(levelStore.bonusCount[0], 200);
        QCOMPARE(held.Asked().back(), int('Q'));
        QCOMPARE(CursorCell().enemyKind, 0);
        QVERIFY(!fixture_->PanVrag->isHidden());
        QCOMPARE(sound_.played, (QStringList{kClick, kClick}));
    }

    void clearingAtTheLimitMakesRoomForOne() {
        levelStore.platformCount[0] = 200;
        CursorCell().platformMark = true;

        QCOMPARE(Tick({'P'}), CommandResult::GoOn);
        QVERIFY(!CursorCell().platformMark);
        QCOMPARE(levelStore.platformCount[0], 199);

        // The count goes from 200 to 199 by the clearing, back to 200 by this placement in column
        // 46, and then the placement in column 47 is refused. Each tick moves one column first,
        // because P on a marked cell would clear it.
        QCOMPARE(Tick({VK_RIGHT, 'P'}), CommandResult::GoOn);
        QVERIFY(CellAt(0, 45, 46).platformMark);
        QCOMPARE(levelStore.platformCount[0], 200);

        QCOMPARE(Tick({VK_RIGHT, 'P'}), CommandResult::Stop);
        QVERIFY(!CellAt(0, 45, 47).platformMark);
        QCOMPARE(levelStore.platformCount[0], 200);
    }

    void removingAtTheLimitNeverStops_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("P") << int('P');
        QTest::newRow("Q") << int('Q');
    }

    void removingAtTheLimitNeverStops() {
        QFETCH(int, key);
        // The counts lie above the limit on purpose: the limit guards placing only, so removing
        // takes 300 to 299 and the tick goes on.
        levelStore.platformCount[0] = 300;
        levelStore.bonusCount[0] = 300;
        CursorCell().platformMark = true;
        CursorCell().bonusKind = 2;

        QCOMPARE(Tick({key}), CommandResult::GoOn);

        const std::int32_t counter =
            key == 'P' ? levelStore.platformCount[0] : levelStore.bonusCount[0];
        QCOMPARE(counter, 299);
    }

    void bonusOfAnyKindIsRemovedAndComesBackAsKind1() {
        CursorCell().bonusKind = 3;
        levelStore.bonusCount[0] = 5;

        // Removing sets the kind to 0 and so forgets the 3. The next press finds an empty cell and
        // places kind 1, while the count goes from 5 to 4 and back to 5.
        Tick({'Q'});
        QCOMPARE(CursorCell().bonusKind, 0);
        QCOMPARE(levelStore.bonusCount[0], 4);

        Tick({'Q'});
        QCOMPARE(CursorCell().bonusKind, 1);
        QCOMPARE(levelStore.bonusCount[0], 5);
    }

    void enemyHasNoLimit() {
        levelStore.enemyCount[0] = 500;
        QCOMPARE(Tick({'W'}), CommandResult::GoOn);
        QCOMPARE(CursorCell().enemyKind, 1);
        QCOMPARE(levelStore.enemyCount[0], 501);
    }

    void enemyComesBackWithItsSpeedAndDirection() {
        // The reference stays on the right cell through both ticks, because W does not move the
        // cursor.
        LevelCell& cell = CursorCell();
        cell.enemyKind = 4;
        cell.enemySpeed = 3;
        cell.enemyDirection = true;
        levelStore.enemyCount[0] = 1;

        Tick({'W'});
        // Only the kind is cleared. Speed and direction stay in the cell, so the enemy placed by
        // the next press takes them over, but with kind 1 instead of 4.
        QCOMPARE(cell.enemyKind, 0);
        QCOMPARE(cell.enemySpeed, 3);
        QCOMPARE(cell.enemyDirection, true);

        Tick({'W'});
        QCOMPARE(cell.enemyKind, 1);
        QCOMPARE(cell.enemySpeed, 3);
        QCOMPARE(cell.enemyDirection, true);
        QCOMPARE(levelStore.enemyCount[0], 1);
    }

    void countersGoBelowZero_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("P") << int('P');
        QTest::newRow("Q") << int('Q');
        QTest::newRow("W") << int('W');
    }

    void countersGoBelowZero() {
        QFETCH(int, key);
        LevelCell& cell = CursorCell();
        cell.platformMark = true;
        cell.bonusKind = 2;
        cell.enemyKind = 6;

        QCOMPARE(Tick({key}), CommandResult::GoOn);

        // In the order P, Q, W that the index below relies on. The counts start at 0 although the
        // cell holds all three marks, so the removal brings the key's own count to -1 and leaves
        // the other two at 0.
        const std::int32_t counts[] = {levelStore.platformCount[0], levelStore.bonusCount[0],
                                       levelStore.enemyCount[0]};
        const int changed = key == 'P' ? 0 : key == 'Q' ? 1 : 2;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(counts[i], i == changed ? -1 : 0);
        }
    }

    void countersStopAtThe32BitLimits_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("placedBefore");
        QTest::addColumn<std::int32_t>("countBefore");
        QTest::addColumn<std::int32_t>("countAfter");
        // P and Q have no row for placing at the largest count, since their limit of 200 refuses
        // that long before. Only the enemy counter can be raised that far.
        constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
        constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
        // Counters come from a file as they stand; counting must not overflow them.
        QTest::newRow("W placed at the largest count") << int('W') << false << most << most;
        QTest::newRow("W removed at the smallest count") << int('W') << true << least << least;
        QTest::newRow("P removed at the smallest count") << int('P') << true << least << least;
        QTest::newRow("Q removed at the smallest count") << int('Q') << true << least << least;
        // One step away from the extreme the count still moves, so the stop applies only at the
        // extreme itself.
        QTest::newRow("W placed one below the largest") << int('W') << false << most - 1 << most;
        QTest::newRow("W removed one above the smallest") << int('W') << true << least + 1 << least;
    }

    void countersStopAtThe32BitLimits() {
        QFETCH(int, key);
        QFETCH(bool, placedBefore);
        QFETCH(std::int32_t, countBefore);
        QFETCH(std::int32_t, countAfter);
        LevelCell& cell = CursorCell();
        std::int32_t& counter = key == 'P'   ? levelStore.platformCount[0]
                                : key == 'Q' ? levelStore.bonusCount[0]
                                             : levelStore.enemyCount[0];
        cell.platformMark = placedBefore;
        cell.bonusKind = placedBefore ? 2 : 0;
        cell.enemyKind = placedBefore ? 3 : 0;
        counter = countBefore;

        QCOMPARE(Tick({key}), CommandResult::GoOn);

        QCOMPARE(counter, countAfter);
        const bool placedAfter = key == 'P'   ? cell.platformMark
                                 : key == 'Q' ? cell.bonusKind != 0
                                              : cell.enemyKind != 0;
        // The mark changes even where the count could not follow, and the tick goes on.
        QCOMPARE(placedAfter, !placedBefore);
    }

    void tileKeysKeepMarksAndCounters_data() {
        QTest::addColumn<int>("key");
        for (char key :
             {'S', 'D', '1', '2', '3', '6', '7', 'T', 'R', 'U', 'Y', 'O', 'I', 'L', 'K', 'E'}) {
            QTest::newRow(QByteArray(1, key).constData()) << int(key);
        }
    }

    void tileKeysKeepMarksAndCounters() {
        QFETCH(int, key);
        PrepareKeyTableStart();
        LevelCell& cell = CursorCell();
        // The values follow the member order of LevelCell. As the expected outcome below shows,
        // they stand for enemy kind 5 with speed 3, bonus kind 2 and all three flags set.
        cell = LevelCell{'?', 5, true, 3, 2, true, true};
        levelStore.platformCount[0] = 7;
        levelStore.bonusCount[0] = 8;
        levelStore.enemyCount[0] = 9;

        Tick({key});

        KeyOutcome outcome = Outcome();
        // The tile must have changed, but which tile and palette position result depends on the
        // key. Both are set back to their start values so that one expected outcome serves all
        // rows.
        QVERIFY(outcome.tile != '?');
        outcome.tile = '?';
        outcome.paletteTR = outcome.paletteUY = outcome.paletteOI = outcome.paletteLK = 0;
        QCOMPARE(outcome, (KeyOutcome{.babyMark = true,
                                      .platformMark = true,
                                      .bonusKind = 2,
                                      .enemyKind = 5,
                                      .enemySpeed = 3,
                                      .enemyDirection = true,
                                      .platformCount = 7,
                                      .bonusCount = 8,
                                      .enemyCount = 9}));
    }

    void toggleKeysLeaveTheTile_data() {
        QTest::addColumn<int>("key");
        for (char key : {'G', 'P', 'Q', 'W'}) {
            QTest::newRow(QByteArray(1, key).constData()) << int(key);
        }
    }

    void toggleKeysLeaveTheTile() {
        QFETCH(int, key);
        // A tile other than the 'S' of a reset cell, so that a toggle which reset the tile would
        // be noticed.
        CursorCell().tile = 'Z';
        Tick({key});
        QCOMPARE(CursorCell().tile, std::uint8_t('Z'));
    }

    void commandsOnlyTouchTheCurrentLevel() {
        editorState.currentLevel = 3;
        Tick({'T', 'G', 'P', 'Q', 'W'});

        // Level 0 keeps the 'S' it was reset to at the same row and column, while level 3 takes
        // the tile and all the counts.
        QCOMPARE(CellAt(0, 45, 45).tile, std::uint8_t('S'));
        QVERIFY(!CellAt(0, 45, 45).babyMark);
        QCOMPARE(CellAt(3, 45, 45).tile, std::uint8_t('2'));
        QCOMPARE(levelStore.platformCount[0], 0);
        QCOMPARE(levelStore.platformCount[3], 1);
        QCOMPARE(levelStore.bonusCount[3], 1);
        QCOMPARE(levelStore.enemyCount[3], 1);
    }
};

// The Q_OBJECT class is declared in a source file, not a header, so the code moc generates for it
// has to be included below the class for the test to link.
GUI_QTEST_MAIN(KeyboardCommandsTest)
#include "keyboard_commands_test.moc"
