
/*
 * Clicks the real Save and Open buttons of an editor window and checks what reaches Levels.dat,
 * the shared level store and the editor's fields. Before each test or data row the program moves
 * into a new temporary folder, so the bare file name stays inside it, and afterwards it moves back
 * and drops the folder. A test prepares a file or the store, builds the window fixture, clicks,
 * then compares the store through its encoded bytes. The level store and the editor state are
 * globals, so the order matters: the fixture resets the editor state, and fields a test wants must
 * be set after it is built.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/StatusLine.h"
#include "app/TFGame.h"
#include "files/AtomicFileWriter.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "platform/TCSpinEdit.h"
#include "session/EditorState.h"
#include "support/AnsweredWindow.h"
#include "support/FakeKeyState.h"
#include "support/GuiTestMain.h"
#include "support/RecordingSoundPlayer.h"

using namespace LevelEditor;

namespace {

// A relative name, so it is found in the current folder, which init() sets for each test.
const QString kLevels = QStringLiteral("Levels.dat");
const QString kCannotCreateFile = QStringLiteral("Не удается создать файл... :(");
const QString kCannotOpenFile = QStringLiteral("Файл не удается открыть... :(");

// The editor window, shown, on a 1024 x 768 screen, with failure messages recorded (and
// whether the timer ran while each was shown) instead of shown.
struct EditorWindow {
    // The state is reset before the window is built, so the window never starts from what an
    // earlier test left. The hooks below capture this, so the fixture must stay where it was
    // built.
    EditorWindow() {
        editorState = EditorState{};
        window = std::make_unique<AnsweredWindow>(keys, sound, QSize(1024, 768));
        window->tell = [this](const QString& text) {
            messages << text;
            timerOnDuringMessage = window->Timer_Game->isActive();
        };
        // The answer is yes unless a test changes answerYes, so a click that asks something does
        // not wait for a person.
        window->askNoDefault = [this](const QString& question) {
            questions << question;
            return answerYes;
        };
        window->show();
    }

    void ClickSave() { QTest::mouseClick(window->Save, Qt::LeftButton); }
    void ClickOpen() { QTest::mouseClick(window->Open, Qt::LeftButton); }

    // The window is built on keys and sound. Members are destroyed in reverse order, so these two
    // must stay declared above it to outlive it.
    FakeKeyState keys;
    RecordingSoundPlayer sound;
    std::unique_ptr<AnsweredWindow> window;
    QStringList messages;
    QStringList questions;
    bool answerYes = true;
    // Also false when no message came at all, so a test that expects false must check messages as
    // well.
    bool timerOnDuringMessage = false;
};

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here returns from this helper only: the test is marked as failed, but its next
// lines still run.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Encodes the global store as it is at the call, so edits must come before it. A test that changes
// the store later must keep the bytes.
QByteArray EncodedStore(std::int32_t levelCount, std::int32_t magic = kSavedMagic) {
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(levelStore, levelCount, magic);
    // This constructor copies the bytes, so the result outlives the local vector.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// A few odd edits on the first three levels, counters that disagree with the cells included.
void EditSomeLevels() {
    LevelCell& first = CellAt(0, 45, 45);
    first.tile = 0xFF;
    first.enemyKind = -3;
    first.enemySpeed = 9;
    first.enemyDirection = true;
    first.platformMark = true;
    CellAt(1, 7, 8).bonusKind = 4;
    CellAt(2, 82, 81).babyMark = true;
    CellAt(2, 82, 81).tile = 0x00;
    // The counts are set apart from the cells: level 0 gets one platform mark above but a count of
    // 5, and level 2 gets no enemy but a count of 200.
    levelStore.platformCount[0] = 5;
    levelStore.bonusCount[1] = -1;
    levelStore.enemyCount[2] = 200;
}

// Compares all kLevelCount levels as the file format writes them, so levels past the saved ones
// count too, and a field the format leaves out would not.
bool StoresEqual(const LevelStore& left, const LevelStore& right) {
    return EncodeLevelFile(left, kLevelCount) == EncodeLevelFile(right, kLevelCount);
}

}  // namespace

class FileButtonsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test and each data row, but runs a _data
    // function before them, so row data must not use the temporary folder.
    void init();
    void cleanup();
    void saveThenOpenGivesTheLevelsBack();
    void saveWritesTheLeadingLevelsWhateverTheCurrentLevel();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void saveIntoAPlaceThatCannotBeWrittenKeepsWhatWasThere();
    void saveIntoAFolderThatCannotBeWrittenKeepsTheOldFile();
    void closingMagicNumberClosesTheWindowAfterTheLoad();
    void openChangesNoEditorFieldButTheSaveCount();
    void loadedSpeedAgainstTheShownSpeed_data();
    void loadedSpeedAgainstTheShownSpeed();
    void loadedCountAgainstTheShownCount_data();
    void loadedCountAgainstTheShownCount();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString previousFolder_;
};

void FileButtonsTest::init() {
    previousFolder_ = QDir::currentPath();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir::setCurrent(folder_->path()));
}

// Runs after a failed or skipped test too. The immutable flag must go first, since it blocks both
// the change of permissions and the removal. The program leaves the folder before it is deleted.
// For folders without the flag the chattr result does not matter.
void FileButtonsTest::cleanup() {
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_->path()});
    QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir::setCurrent(previousFolder_);
    folder_.reset();
}

void FileButtonsTest::saveThenOpenGivesTheLevelsBack() {
    EditorWindow editor;
    EditSomeLevels();
    // The edits lie on levels 0 to 2, so three levels are just enough to carry them all.
    editorState.levelsToSave = 3;
    auto saved = std::make_unique<LevelStore>(levelStore);

    editor.ClickSave();
    QCOMPARE(QFileInfo(kLevels).size(), qint64(LevelFileSize(3)));
    // Store and count are both changed after the save, so the values checked below can come only
    // from the file.
    ResetLevelStore();
    editorState.levelsToSave = 1;
    editor.ClickOpen();

    QVERIFY(editor.messages.isEmpty());
    QVERIFY(StoresEqual(levelStore, *saved));
    QCOMPARE(editorState.levelsToSave, 3);
    QVERIFY(editor.window->Timer_Game->isActive());
    QVERIFY(editor.window->isVisible());
}

void FileButtonsTest::saveWritesTheLeadingLevelsWhateverTheCurrentLevel() {
    EditorWindow editor;
    EditSomeLevels();
    // Level 70 is far outside the two levels saved. The third level's edits stay out of the file
    // as well, as the comparison with two encoded levels shows.
    editorState.currentLevel = 70;
    editorState.levelsToSave = 2;

    editor.ClickSave();

    QVERIFY(editor.messages.isEmpty());
    QCOMPARE(ReadFile(kLevels), EncodedStore(2));
    QVERIFY(editor.window->Timer_Game->isActive());
}

void FileButtonsTest::refusedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("exists");
    // No file is written for this row, which is not the same as an empty file.
    QTest::newRow("missing") << QByteArray() << false;
    ResetLevelStore();
    // One byte off the end leaves a count of 2 with one byte too few behind it.
    QTest::newRow("shorter than its count promises") << EncodedStore(2).chopped(1) << true;
    // The byte at offset 4 becomes 0x65, which is 101, one past the limit in the row's name.
    QTest::newRow("over 100 levels") << EncodedStore(1).replace(4, 1, "\x65") << true;
}

void FileButtonsTest::refusedFileChangesNothing() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, exists);
    if (exists) {
        WriteFile(kLevels, contents);
    }
    EditorWindow editor;
    EditSomeLevels();
    // No row's file carries a count of 7, so a count taken over from a refused file would show.
    editorState.levelsToSave = 7;
    auto before = std::make_unique<LevelStore>(levelStore);

    editor.ClickOpen();

    QCOMPARE(editor.messages, QStringList{kCannotOpenFile});
    // Open has the timer stopped while its message is shown and running again afterwards; a failed
    // Save, tested below, leaves it running throughout.
    QVERIFY(!editor.timerOnDuringMessage);
    QVERIFY(editor.window->Timer_Game->isActive());
    QVERIFY(StoresEqual(levelStore, *before));
    QCOMPARE(editorState.levelsToSave, 7);
    QVERIFY(editor.window->isVisible());
}

void FileButtonsTest::saveIntoAPlaceThatCannotBeWrittenKeepsWhatWasThere() {
    // A folder where the file should be: nothing can replace it.
    QVERIFY(QDir().mkdir(kLevels));
    WriteFile(kLevels + QStringLiteral("/inside"), "kept");
    EditorWindow editor;
    EditSomeLevels();
    auto before = std::make_unique<LevelStore>(levelStore);

    editor.ClickSave();

    QCOMPARE(editor.messages, QStringList{kCannotCreateFile});
    QVERIFY(editor.timerOnDuringMessage);
    QVERIFY(QFileInfo(kLevels).isDir());
    QCOMPARE(ReadFile(kLevels + QStringLiteral("/inside")), QByteArray("kept"));
    // No half-written file may be left beside the folder. Hidden names are not listed, so one of
    // those would go unseen.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{kLevels});
    QVERIFY(StoresEqual(levelStore, *before));
}

void FileButtonsTest::saveIntoAFolderThatCannotBeWrittenKeepsTheOldFile() {
    const QByteArray old = "an older level file";
    WriteFile(kLevels, old);
    // Permissions do not stop root; an immutable folder does, where the file system allows it.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_->path()});
    // For an ordinary user chattr fails and this call takes the write permission away; for root
    // the flag holds and this call is refused. Neither result is checked, because the probe below
    // shows whether one of them worked.
    QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(QStringLiteral("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        QSKIP("this folder stays writable here (no immutable flag for root)");
    }
    EditorWindow editor;

    editor.ClickSave();

    QCOMPARE(editor.messages, QStringList{kCannotCreateFile});
    // The old file itself is still writable, so a save that wrote straight into it would change
    // these bytes.
    QCOMPARE(ReadFile(kLevels), old);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{kLevels});
}

void FileButtonsTest::closingMagicNumberClosesTheWindowAfterTheLoad() {
    EditSomeLevels();
    WriteFile(kLevels, EncodedStore(3, kClosingMagic));
    EditorWindow editor;
    auto expected = std::make_unique<LevelStore>();
    {
        // What the store holds after the load: the file's three levels, the rest reset.
        const QByteArray bytes = ReadFile(kLevels);
        DecodeLevelFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  static_cast<std::size_t>(bytes.size())),
                        *expected);
    }
    // When the window is told to close, the load must already be complete.
    bool loadedWhenClosed = false;
    // Catches the moment of closing, which a check after the click could not tell from a load that
    // finished later. If no Close event comes, loadedWhenClosed stays false and the test fails.
    struct CloseFilter : QObject {
        std::function<void()> onClose;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Close) {
                onClose();
            }
            // False passes the event on, so the window still closes.
            return false;
        }
    } filter;
    filter.onClose = [&] { loadedWhenClosed = StoresEqual(levelStore, *expected); };
    editor.window->installEventFilter(&filter);

    editor.ClickOpen();

    QVERIFY(editor.messages.isEmpty());
    QVERIFY(!editor.window->isVisible());
    QVERIFY(loadedWhenClosed);
    QCOMPARE(editorState.levelsToSave, 3);
    QVERIFY(editor.window->Timer_Game->isActive());
    editor.window->removeEventFilter(&filter);
}

void FileButtonsTest::openChangesNoEditorFieldButTheSaveCount() {
    EditorWindow editor;
    QVERIFY(SaveLevelFile(kLevels, levelStore, 3));
    // With the timer stopped, no tick can act on the pressed mouse or move the cursor between
    // these lines and the click.
    editor.window->Timer_Game->stop();
    editorState.currentLevel = 70;
    editorState.cursorX = 12;
    editorState.cursorY = 80;
    editorState.mouseX = 640;
    editorState.mouseY = 17;
    editorState.mouseDown = true;
    editorState.paletteTR.index = 14;
    editorState.paletteUY.index = 2;
    editorState.paletteOI.index = 5;
    editorState.paletteLK.index = 1;

    editor.ClickOpen();

    QVERIFY(editor.messages.isEmpty());
    QCOMPARE(editorState.levelsToSave, 3);
    QCOMPARE(editorState.currentLevel, 70);
    QCOMPARE(editorState.cursorX, 12);
    QCOMPARE(editorState.cursorY, 80);
    QCOMPARE(editorState.mouseX, 640);
    QCOMPARE(editorState.mouseY, 17);
    QVERIFY(editorState.mouseDown);
    QCOMPARE(editorState.paletteTR.index, 14);
    QCOMPARE(editorState.paletteUY.index, 2);
    QCOMPARE(editorState.paletteOI.index, 5);
    QCOMPARE(editorState.paletteLK.index, 1);
}

// The tick stores the limit only when the shown value changes: 2 turns into 4 and the cell's 7
// becomes 4, while a 4 that stays 4 leaves the 7 alone.
void FileButtonsTest::loadedSpeedAgainstTheShownSpeed_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("shownAfterTick");
    QTest::addColumn<int>("storedAfterTick");
    QTest::newRow("SPEED shows 2: the limit is shown and stored") << 2 << "4" << 4;
    QTest::newRow("SPEED already shows 4: the cell keeps 7") << 4 << "4" << 7;
}

void FileButtonsTest::loadedSpeedAgainstTheShownSpeed() {
    QFETCH(int, shown);
    QFETCH(QString, shownAfterTick);
    QFETCH(int, storedAfterTick);
    // A file whose cell under the cursor holds an enemy of speed 7.
    ResetLevelStore();
    CellAt(0, 45, 45).enemyKind = 1;
    CellAt(0, 45, 45).enemySpeed = 7;
    WriteFile(kLevels, EncodedStore(1));
    EditorWindow editor;
    editor.window->Timer_Game->stop();
    editor.window->SPEED->SetValue(shown);

    editor.ClickOpen();
    // Open starts the timer again, so it is stopped once more and the single tick is made by hand.
    editor.window->Timer_Game->stop();
    // The load itself keeps 7; a limit comes in only with the tick.
    QCOMPARE(CellAt(0, 45, 45).enemySpeed, 7);
    editor.window->Timer_GameTimer();

    QCOMPARE(editor.window->SPEED->text(), shownAfterTick);
    QCOMPARE(CellAt(0, 45, 45).enemySpeed, storedAfterTick);
}

// The field shows at most 50, but that limit does not reach the count: 80 levels show as 50 and
// are saved as 80. Counts of 0 and -5 are raised to 1, both shown and saved.
void FileButtonsTest::loadedCountAgainstTheShownCount_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("fileCount");
    QTest::addColumn<QString>("shownAfterTick");
    QTest::addColumn<int>("savedCount");
    // Save then writes every level the file held, and never fewer than the one it shows.
    QTest::newRow("80 levels, 10 shown") << 10 << 80 << "50" << 80;
    QTest::newRow("80 levels, 50 shown") << 50 << 80 << "50" << 80;
    QTest::newRow("100 levels, 1 shown") << 1 << 100 << "50" << 100;
    QTest::newRow("30 levels, 10 shown") << 10 << 30 << "30" << 30;
    QTest::newRow("no level, 10 shown") << 10 << 0 << "1" << 1;
    QTest::newRow("no level, 1 shown") << 1 << 0 << "1" << 1;
    QTest::newRow("a negative count, 10 shown") << 10 << -5 << "1" << 1;
}

void FileButtonsTest::loadedCountAgainstTheShownCount() {
    QFETCH(int, shown);
    QFETCH(int, fileCount);
    QFETCH(QString, shownAfterTick);
    QFETCH(int, savedCount);
    ResetLevelStore();
    QVERIFY(SaveLevelFile(kLevels, levelStore, fileCount));
    EditorWindow editor;
    editor.window->Timer_Game->stop();
    editor.window->CSpinEdit1->SetValue(shown);
    // Setting the field changes the count at once, so the count after Open is known to start from
    // the shown value.
    QCOMPARE(editorState.levelsToSave, shown);

    editor.ClickOpen();
    editor.window->Timer_Game->stop();
    editor.window->Timer_GameTimer();

    QCOMPARE(editor.window->CSpinEdit1->text(), shownAfterTick);
    QCOMPARE(editorState.levelsToSave, savedCount);
    editor.ClickSave();
    // Both sides come from the loaded store, so this checks how many levels Save wrote as well as
    // their bytes.
    QCOMPARE(ReadFile(kLevels), EncodedStore(savedCount));
}

// The application must exist before the test builds a window. The exit code is qExec's result,
// which is not zero when a test fails.
GUI_TEST_MAIN(FileButtonsTest) {
    QApplication application(argc, argv);
    // Closing a test's window must not end the test program.
    application.setQuitOnLastWindowClosed(false);
    FileButtonsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "file_buttons_test.moc"
