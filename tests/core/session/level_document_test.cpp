// The document of the levels without a window: Save, Load, undo and redo, and the regions on the
// clipboard, with the designer's prompts recorded and answered by the test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <memory>

#include "files/AtomicFileWriter.h"
#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"
#include "session/EditorState.h"
#include "session/LevelDocument.h"
#include "support/DocumentInFolder.h"

namespace LevelEditor {
namespace {

const QString kLevels = QString::fromLatin1(kLevelFileName);
const QString kReplaceUnknownFile = QStringLiteral(
    "Файл Levels.dat не загружен в редактор (или изменён другой программой). Заменить его?");

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray EncodedStore(const LevelStore& store, std::int32_t levelCount) {
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(store, levelCount);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Sets the modification time of the file at path, to the nanosecond.
void SetModified(const QString& path, qint64 seconds, long nanoseconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// When a loaded file was last written, as the tests set it.
constexpr qint64 kSecondLoaded = 1'700'000'000;

// The document in a temporary folder of its own (DocumentInFolder.h).
class LevelDocumentTest : public ::testing::Test, protected DocumentInFolder {};

// The editor starts with reset levels and does not read "Levels.dat": a Save must not blank a
// file it has never read, or one another program changed since, without asking.
struct SaveOverCase {
    const char* name;
    const char* before;  // what happens before the Save
    bool asked;
    bool answerYes;
    bool replaced;
};

class SaveOverAFile : public LevelDocumentTest,
                      public ::testing::WithParamInterface<SaveOverCase> {};

TEST_P(SaveOverAFile, AsksWhenTheFileIsNotTheOneLoadedOrSaved) {
    const SaveOverCase& c = GetParam();
    const QString before = QString::fromLatin1(c.before);
    const QByteArray old = EncodedStore(levelStore, 3);  // three reset levels
    if (before != "none") {
        WriteFile(kLevels, old);
    }
    prompts_.answerYes = c.answerYes;
    if (before.startsWith("load")) {
        SetModified(kLevels, kSecondLoaded, 100);
        EXPECT_TRUE(document_->Load().loaded);
    } else if (before == "save") {
        document_->Save();
    }
    if (before.endsWith("change")) {
        ASSERT_TRUE(WriteFileAtomically(kLevels, old + "x"));
    } else if (before.endsWith("remove")) {
        ASSERT_TRUE(QFile::remove(kLevels));
    } else if (before.endsWith("rewrite in place")) {
        QByteArray changed = old;
        changed[100] = 'x';
        QFile file(kLevels);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(changed), changed.size());
        file.close();
        SetModified(kLevels, kSecondLoaded, 200);
    }
    const QByteArray onDisk = ReadFile(kLevels);
    prompts_.asked.clear();
    CellAt(0, 45, 45).tile = 'E';

    document_->Save();

    EXPECT_EQ(prompts_.asked, c.asked ? QStringList{kReplaceUnknownFile} : QStringList{});
    EXPECT_EQ(ReadFile(kLevels) == onDisk, !c.replaced);
    EXPECT_TRUE(prompts_.told.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveOverAFile,
    ::testing::Values(
        SaveOverCase{"NoFileNothingToAsk", "none", false, true, true},
        SaveOverCase{"NeverLoadedNoKeepsIt", "file", true, false, false},
        SaveOverCase{"NeverLoadedYesReplacesIt", "file", true, true, true},
        SaveOverCase{"LoadedNoQuestion", "load", false, true, true},
        SaveOverCase{"SavedBeforeNoQuestion", "save", false, true, true},
        SaveOverCase{"LoadedThenChangedByAnotherProgram", "load, change", true, false, false},
        SaveOverCase{"LoadedThenRemovedNothingToAsk", "load, remove", false, true, true},
        // Same file, same size, same second: only the nanoseconds tell.
        SaveOverCase{"LoadedThenRewrittenInPlaceWithinItsSecond", "load, rewrite in place", true,
                     false, false}),
    [](const ::testing::TestParamInfo<SaveOverCase>& info) { return info.param.name; });

TEST_F(LevelDocumentTest, SaveKeepsTheFileItReplaces) {
    const QByteArray old = EncodedStore(levelStore, 3);
    WriteFile(kLevels, old);
    ASSERT_TRUE(document_->Load().loaded);
    CellAt(0, 45, 45).tile = 'E';
    document_->Save();
    CellAt(0, 45, 46).tile = 'G';
    document_->Save();

    const QStringList backups =
        QDir(QStringLiteral("Levels.backup")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(backups.size(), 2);
    EXPECT_EQ(ReadFile("Levels.backup/" + backups[0]), old);
    EXPECT_EQ(ReadFile("Levels.backup/" + backups[1]).mid(8 + 12 + (45 * 90 + 45) * 25, 1),
              QByteArray("E"));
    EXPECT_TRUE(prompts_.told.isEmpty());
}

// The last step of a Save fails (the file cannot be renamed over: an immutable file): the failure
// is said, with its reason on the status line, and the old file stays.
TEST_F(LevelDocumentTest, SaveWhoseLastStepFailsKeepsTheOldFile) {
    const QByteArray old = EncodedStore(levelStore, 3);
    WriteFile(kLevels, old);
    ASSERT_TRUE(document_->Load().loaded);
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), kLevels});
    const auto mutableAgain = qScopeGuard([] {
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), kLevels});
    });
    if (QFile probe(kLevels); probe.open(QIODevice::Append)) {
        GTEST_SKIP() << "the file stays writable here (no immutable flag)";
    }
    CellAt(0, 45, 45).tile = 'E';

    document_->Save();

    EXPECT_EQ(prompts_.told, QStringList{QStringLiteral("Не удается создать файл... :(")});
    ASSERT_FALSE(prompts_.noted.isEmpty());
    EXPECT_TRUE(prompts_.noted.back().startsWith(QStringLiteral("Не сохранено (")))
        << prompts_.noted.back().toStdString();
    EXPECT_EQ(ReadFile(kLevels), old);
    EXPECT_EQ(QDir().entryList(QDir::Files, QDir::Name), QStringList{kLevels});
}

// A file that cannot be loaded changes nothing, makes no undo step, and says why, as a failed
// Save does: on the status line and on standard error, besides the box.
struct RefusedLoadCase {
    const char* name;
    QByteArray (*contents)();  // nullptr: no file
    const char* reason;        // what the note says after "Не загружено ("
};

class RefusedLoad : public LevelDocumentTest,
                    public ::testing::WithParamInterface<RefusedLoadCase> {};

TEST_P(RefusedLoad, ChangesNothingAndSaysWhy) {
    const RefusedLoadCase& c = GetParam();
    if (c.contents != nullptr) {
        WriteFile(kLevels, c.contents());
    }
    CellAt(0, 45, 45).tile = 'E';
    editorState.levelsToSave = 7;
    const auto before = std::make_unique<LevelStore>(levelStore);

    const LoadDone load = document_->Load();

    EXPECT_FALSE(load.loaded);
    EXPECT_EQ(EncodedStore(levelStore, kLevelCount), EncodedStore(*before, kLevelCount));
    EXPECT_EQ(editorState.levelsToSave, 7);
    EXPECT_FALSE(document_->History().CanUndo());
    EXPECT_EQ(prompts_.told, QStringList{QStringLiteral("Файл не удается открыть... :(")});
    ASSERT_EQ(prompts_.noted.size(), 1);
    EXPECT_TRUE(prompts_.noted[0].startsWith(QStringLiteral("Не загружено (%1").arg(c.reason)))
        << prompts_.noted[0].toStdString();
    ASSERT_EQ(prompts_.warned.size(), 1);
    EXPECT_TRUE(prompts_.warned[0].startsWith(QString::fromUtf8(c.reason)))
        << prompts_.warned[0].toStdString();
}

// Reset levels, as a file of levelCount of them holds them.
QByteArray ResetLevels(std::int32_t levelCount) {
    const auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    return EncodedStore(*store, levelCount);
}

QByteArray Truncated() {
    return ResetLevels(2).left(100);
}

QByteArray OverAHundredLevels() {
    return ResetLevels(1).replace(4, 1, "\x65");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLoad,
    ::testing::Values(RefusedLoadCase{"Missing", nullptr, "Levels.dat: "},
                      RefusedLoadCase{"CutTo100Bytes", Truncated,
                                      "Levels.dat: 100 bytes, where a file of 2 levels has "},
                      RefusedLoadCase{"OverAHundredLevels", OverAHundredLevels,
                                      "Levels.dat: level count 101 is above 100"}),
    [](const ::testing::TestParamInfo<RefusedLoadCase>& info) { return info.param.name; });

// A Load is one undo step that brings back the save count with the levels; a refused one
// makes none, so Undo still undoes the Load.
TEST_F(LevelDocumentTest, ALoadIsOneStepAndARefusedLoadNone) {
    CellAt(1, 20, 30).bonusKind = 4;
    levelStore.bonusCount[1] = 1;
    ASSERT_TRUE(SaveLevelFile(kLevels, levelStore, 3));
    ResetLevelStore();
    document_->ChangeCursorCell([] { CursorCell().tile = 'E'; });

    ASSERT_TRUE(document_->Load().loaded);
    EXPECT_EQ(CellAt(1, 20, 30).bonusKind, 4);
    EXPECT_EQ(CellAt(0, 45, 45).tile, 'S');
    EXPECT_EQ(editorState.levelsToSave, 3);

    document_->Undo();
    EXPECT_EQ(CellAt(1, 20, 30).bonusKind, 0);
    EXPECT_EQ(levelStore.bonusCount[1], 0);
    EXPECT_EQ(CellAt(0, 45, 45).tile, 'E');
    EXPECT_EQ(editorState.levelsToSave, 1);
    document_->Redo();
    EXPECT_EQ(CellAt(1, 20, 30).bonusKind, 4);
    EXPECT_EQ(editorState.levelsToSave, 3);

    ASSERT_TRUE(QFile::remove(kLevels));
    EXPECT_FALSE(document_->Load().loaded);
    document_->Undo();
    EXPECT_EQ(CellAt(1, 20, 30).bonusKind, 0);
    EXPECT_EQ(CellAt(0, 45, 45).tile, 'E');
}

// Copy, cut and paste through the clipboard: a paste is one step, a cut resets what it took, and
// what falls past the edge of the level is left out and said.
TEST_F(LevelDocumentTest, RegionsGoThroughTheClipboardAsStepsOfTheirOwn) {
    CellAt(0, 40, 40) = {'0', 4, true, 3, 0, false, false};
    CellAt(0, 41, 41).platformMark = true;
    levelStore.platformCount[0] = 1;
    levelStore.enemyCount[0] = 1;
    editorState.selection = CellSelection::Rect({40, 40, 2, 2});

    document_->Cut();
    EXPECT_EQ(clipboard_.RegionSize(), QSize(2, 2));
    EXPECT_EQ(CellAt(0, 40, 40), kResetCell);
    EXPECT_EQ(levelStore.platformCount[0], 0);
    EXPECT_EQ(levelStore.enemyCount[0], 0);

    editorState.currentLevel = 5;
    document_->PasteAtOrigin();
    EXPECT_EQ(CellAt(5, 40, 40).enemyKind, 4);
    EXPECT_TRUE(CellAt(5, 41, 41).platformMark);
    EXPECT_EQ(levelStore.platformCount[5], 1);
    EXPECT_EQ(prompts_.noted.back(), QStringLiteral("Вставлено 2 × 2"));

    // At the bottom-right corner of the grid only the top-left cell of the region fits.
    editorState.cursorX = kGridSize - 1;
    editorState.cursorY = kGridSize - 1;
    document_->Paste();
    EXPECT_EQ(CellAt(5, kGridSize - 1, kGridSize - 1).enemyKind, 4);
    EXPECT_EQ(prompts_.noted.back(),
              QStringLiteral("Вставлено; за край уровня не вошло: 3 клетки"));

    document_->Undo();
    document_->Undo();
    EXPECT_EQ(CellAt(5, 40, 40), kResetCell);
    EXPECT_EQ(levelStore.platformCount[5], 0);
    document_->Undo();
    EXPECT_EQ(CellAt(0, 40, 40).enemyKind, 4);
    EXPECT_EQ(levelStore.platformCount[0], 1);
}

TEST_F(LevelDocumentTest, APasteWithNothingOnTheClipboardSaysSoAndChangesNothing) {
    document_->Paste();

    EXPECT_EQ(prompts_.noted,
              QStringList{QStringLiteral("Не вставлено: в буфере обмена нет области уровня")});
    EXPECT_FALSE(document_->History().CanUndo());
}

// The zoom is where the designer was, as the cursor is: kept with the unsaved work and brought
// back with it. Where the picture stood is not kept: it comes back on the cursor.
TEST_F(LevelDocumentTest, TheZoomIsKeptWithTheUnsavedWorkAndComesBackWithIt) {
    document_->Start();
    document_->ChangeCursorCell([] { CursorCell().tile = 'E'; });
    editorState.zoom = PictureZoom::Quarter;
    editorState.cursorX = 20;
    editorState.view = {30, 40};
    ASSERT_TRUE(document_->KeepNow());
    document_.reset();
    ResetLevelStore();
    editorState = EditorState{};
    editorState.view = {70, 70};
    document_ = std::make_unique<LevelDocument>(levelStore, editorState, prompts_, clipboard_);
    prompts_.answerYes = true;

    document_->Start();

    EXPECT_EQ(CellAt(0, 45, 45).tile, std::uint8_t('E'));
    EXPECT_EQ(editorState.cursorX, 20);
    EXPECT_EQ(editorState.zoom, PictureZoom::Quarter);
    EXPECT_EQ(editorState.view, (PictureView{20, 45}));
}

}  // namespace
}  // namespace LevelEditor
