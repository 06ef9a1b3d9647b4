// The document working on the level file the editor was opened with ("castle.bin"): loaded at
// start unless a copy of unsaved work of it comes back, written by Save with its backup beside
// it, read by Load, with its copies, lock and rules named after it, and "Levels.dat" of the same
// folder never touched. A plain start works on "Levels.dat" and loads nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "level/LevelCodec.h"
#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"
#include "session/DocumentFile.h"
#include "session/EditorState.h"
#include "session/KeptCopies.h"
#include "session/LevelDocument.h"
#include "support/MemoryClipboard.h"
#include "support/RecordingPrompts.h"
#include "support/test_stores.h"

namespace LevelEditor {
namespace {

const QString kCastle = QStringLiteral("castle.bin");
const QString kLevels = QStringLiteral("Levels.dat");

// The level files of the folder: castle.bin of two levels with an "E" on level 1 at column 45,
// row 45, and Levels.dat of three levels with a "G" there.
constexpr char kCastleTile = 'E';
constexpr char kLevelsTile = 'G';

QByteArray EncodedStore(const LevelStore& store, std::int32_t levelCount) {
    const std::vector<std::uint8_t> bytes = EncodeLevelFile(store, levelCount);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QByteArray LevelFileWith(char tile, std::int32_t levelCount) {
    auto store = ResetStore();
    store->cells[0][45][45].tile = tile;
    return EncodedStore(*store, levelCount);
}

// The document over the program's store and state, reset, on a level file of a temporary
// folder that is not the working folder: every file it touches must be found through the
// document's file, none through the working folder.
class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_NE(QDir::currentPath(), QDir(folder_.path()).canonicalPath());
        ASSERT_TRUE(PutFileContents(Path(kCastle), castleBytes_));
        ASSERT_TRUE(PutFileContents(Path(kLevels), levelsBytes_));
        ResetLevelStore();
        editorState = EditorState{};
    }
    void TearDown() override { document_.reset(); }

    QString Path(const QString& name) const { return folder_.filePath(name); }

    LevelDocument& Open(const DocumentFile& file) {
        document_ = std::make_unique<LevelDocument>(levelStore, editorState, prompts_, clipboard_,
                                                    RecoveryPace{0, 0}, file);
        return *document_;
    }
    LevelDocument& OpenCastle() { return Open(DocumentFile::Opened(folder_.path(), kCastle)); }

    // What the level file at path holds, decoded; nullptr when it cannot be loaded.
    static std::unique_ptr<LevelStore> LevelsIn(const QString& path) {
        auto store = std::make_unique<LevelStore>();
        return LoadLevelFile(path, *store).outcome == LoadOutcome::Loaded ? std::move(store)
                                                                          : nullptr;
    }

    // The names in the folder (or a folder in it), sorted.
    QStringList Entries(const QString& folder = {}) const {
        QStringList names = QDir(folder.isEmpty() ? folder_.path() : Path(folder))
                                .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    QTemporaryDir folder_;
    const QByteArray castleBytes_ = LevelFileWith(kCastleTile, 2);
    const QByteArray levelsBytes_ = LevelFileWith(kLevelsTile, 3);
    RecordingPrompts prompts_;
    MemoryClipboard clipboard_;
    std::unique_ptr<LevelDocument> document_;
};

// What Start brings in: the file the editor was opened with, whatever its name; nothing at a
// plain start, not even the "Levels.dat" beside.
struct StartCase {
    const char* name;
    bool opened;
    const char* fileName;
    char tile;  // on level 1 at column 45, row 45 after the start
    std::int32_t levelsToSave;
};

class WhatStartLoads : public DocumentFileTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(WhatStartLoads, TheOpenedFileOnlyAndNothingIsWritten) {
    const StartCase& c = GetParam();
    const QString fileName = QString::fromLatin1(c.fileName);
    LevelDocument& document = Open(c.opened ? DocumentFile::Opened(folder_.path(), fileName)
                                            : DocumentFile::InFolder(folder_.path()));
    EXPECT_EQ(document.File().Name(), fileName);
    EXPECT_EQ(document.File().Opened(), c.opened);

    const LoadDone start = document.Start();

    EXPECT_EQ(start.loaded, c.opened);
    EXPECT_EQ(CellAt(0, 45, 45).tile, c.tile);
    EXPECT_EQ(editorState.levelsToSave, c.levelsToSave);
    EXPECT_TRUE(prompts_.asked.isEmpty()) << prompts_.asked.join('\n').toStdString();
    EXPECT_TRUE(prompts_.told.isEmpty()) << prompts_.told.join('\n').toStdString();
    EXPECT_TRUE(document.UnsavedLevels().empty());
    // Only the lock of the file's copy is made; both level files are as they were.
    QStringList expected{kLevels, kCastle, LevelFileNames(fileName).lock};
    expected.sort();
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(FileContents(Path(kCastle)), castleBytes_);
    EXPECT_EQ(FileContents(Path(kLevels)), levelsBytes_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatStartLoads,
    ::testing::Values(StartCase{"OpenedWithCastle", true, "castle.bin", kCastleTile, 2},
                      StartCase{"OpenedWithLevelsDat", true, "Levels.dat", kLevelsTile, 3},
                      StartCase{"PlainStart", false, "Levels.dat", kResetCell.tile,
                                kFewestLevelsToSave}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(DocumentFileTest, SaveWritesTheFileWithItsBackupBesideIt) {
    LevelDocument& document = OpenCastle();
    document.Start();
    CellAt(1, 20, 30).tile = 'E';  // level 2, which castle.bin holds
    document.History().RecordStoreChange(*LevelsIn(Path(kCastle)), 2, levelStore, 2);

    document.Save();

    EXPECT_TRUE(prompts_.asked.isEmpty()) << prompts_.asked.join('\n').toStdString();
    const auto saved = LevelsIn(Path(kCastle));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->cells[1][20][30].tile, 'E');
    EXPECT_EQ(saved->cells[0][45][45].tile, kCastleTile);
    // The file replaced is the backup, in the folder named after the file.
    const QStringList backups = Entries(QStringLiteral("castle.backup"));
    ASSERT_EQ(backups.size(), 1) << backups.join(' ').toStdString();
    EXPECT_TRUE(backups[0].startsWith(QStringLiteral("castle.")) && backups[0].endsWith(".bin"))
        << backups[0].toStdString();
    EXPECT_EQ(FileContents(Path("castle.backup/" + backups[0])), castleBytes_);
    EXPECT_EQ(FileContents(Path(kLevels)), levelsBytes_);
    EXPECT_FALSE(QFileInfo::exists(Path(QString::fromLatin1(kLevelBackupFolder))));
    // Everything is saved: the copy beside the file is gone, none was ever made of Levels.dat.
    EXPECT_TRUE(document.UnsavedLevels().empty());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("castle.recovery.dat"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QString::fromLatin1(kRecoveryFileName))));
}

TEST_F(DocumentFileTest, LoadReadsTheFileAgain) {
    LevelDocument& document = OpenCastle();
    document.Start();
    // Another program writes the file anew: five levels with a "0" on level 1.
    ASSERT_TRUE(PutFileContents(Path(kCastle), LevelFileWith('0', 5)));

    EXPECT_TRUE(document.Load().loaded);

    EXPECT_EQ(CellAt(0, 45, 45).tile, '0');
    EXPECT_EQ(editorState.levelsToSave, 5);
    EXPECT_EQ(FileContents(Path(kLevels)), levelsBytes_);
}

// A copy of unsaved work left beside the file at an earlier run: the copy of this file is
// offered, and taken, wins over loading the file; another file's copy is not this file's work.
struct CopyAtStartCase {
    const char* name;
    const char* copyName;
    bool answerYes;
    bool offered;
    char tile;               // on level 1 at column 45, row 45 after the start
    const char* setAsideAs;  // the prefix of the copy set aside; "" when none is
};

class CopyAtStart : public DocumentFileTest,
                    public ::testing::WithParamInterface<CopyAtStartCase> {};

TEST_P(CopyAtStart, OfTheFileWinsOverLoadingIt) {
    const CopyAtStartCase& c = GetParam();
    auto work = ResetStore();
    work->cells[0][45][45].tile = 'W';
    const QString copyPath = Path(QString::fromLatin1(c.copyName));
    ASSERT_TRUE(WriteRecoveryFile(copyPath, *work, {4, 0, 45, 45}));
    prompts_.answerYes = c.answerYes;
    LevelDocument& document = OpenCastle();

    const LoadDone start = document.Start();

    EXPECT_EQ(prompts_.asked.size(), c.offered ? 1 : 0) << prompts_.asked.join('\n').toStdString();
    EXPECT_EQ(CellAt(0, 45, 45).tile, c.tile);
    EXPECT_EQ(start.loaded, c.tile == kCastleTile);
    const QString setAsideAs = QString::fromLatin1(c.setAsideAs);
    const QStringList aside = SetAsideCopies(folder_.path(), LevelFileNames(kCastle));
    if (setAsideAs.isEmpty()) {
        EXPECT_TRUE(aside.isEmpty()) << aside.join(' ').toStdString();
    } else {
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(aside[0].startsWith(setAsideAs)) << aside[0].toStdString();
    }
    // Another file's copy stays where it was, for its own file.
    if (!c.offered) {
        EXPECT_TRUE(QFileInfo::exists(copyPath));
    }
    EXPECT_EQ(FileContents(Path(kCastle)), castleBytes_);
    EXPECT_EQ(FileContents(Path(kLevels)), levelsBytes_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyAtStart,
    ::testing::Values(CopyAtStartCase{"TakenWins", "castle.recovery.dat", true, true, 'W', ""},
                      CopyAtStartCase{"DeclinedIsSetAsideAndTheFileLoaded", "castle.recovery.dat",
                                      false, true, kCastleTile, "castle.recovery.2"},
                      CopyAtStartCase{"OfLevelsDatIsNotOffered", "Levels.recovery.dat", true, false,
                                      kCastleTile, ""}),
    [](const ::testing::TestParamInfo<CopyAtStartCase>& info) { return info.param.name; });

// Restored work was made over a file that has changed since: the file is not what the editor
// holds, and a Save asks first, naming it.
TEST_F(DocumentFileTest, SaveOverAFileNotLoadedAsksNamingIt) {
    auto work = ResetStore();
    work->cells[0][45][45].tile = 'W';
    ASSERT_TRUE(
        WriteRecoveryFile(Path(QStringLiteral("castle.recovery.dat")), *work, {4, 0, 45, 45}));
    prompts_.answerYes = true;
    LevelDocument& document = OpenCastle();
    document.Start();
    prompts_.asked.clear();
    prompts_.answerYes = false;

    document.Save();

    EXPECT_EQ(prompts_.asked,
              QStringList{QStringLiteral("Файл castle.bin не загружен в редактор (или изменён "
                                         "другой программой). Заменить его?")});
    EXPECT_EQ(FileContents(Path(kCastle)), castleBytes_);
}

// The kept copies of the file are its own: set aside as "castle.recovery.<time>.dat" and backed
// up in "castle.backup/"; those of "Levels.dat" in the same folder are not listed.
TEST_F(DocumentFileTest, KeptCopiesAreTheFilesOwn) {
    const LevelFileNames castle(kCastle);
    auto work = ResetStore();
    QString castleAside;
    QString levelsAside;
    ASSERT_TRUE(WriteSetAsideCopy(folder_.path(), *work, {}, castleAside, castle));
    ASSERT_TRUE(WriteSetAsideCopy(folder_.path(), *work, {}, levelsAside, LevelFileNames()));
    QString backup;
    ASSERT_TRUE(SaveLevelFileKeepingBackup(Path(kCastle), *work, 1, backup));
    ASSERT_TRUE(SaveLevelFileKeepingBackup(Path(kLevels), *work, 1, backup));

    const std::vector<KeptCopy> copies = ListKeptCopies(folder_.path(), castle, *work);

    QStringList names;
    for (const KeptCopy& copy : copies) {
        names << KeptCopyName(copy);
    }
    names.sort();
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    EXPECT_TRUE(names[0].startsWith(QStringLiteral("castle.backup/castle.")) &&
                names[0].endsWith(QStringLiteral(".bin")))
        << names[0].toStdString();
    EXPECT_EQ(names[1], castleAside);
    EXPECT_TRUE(castleAside.startsWith(QStringLiteral("castle.recovery.")));
    EXPECT_TRUE(levelsAside.startsWith(QStringLiteral("Levels.recovery.")));
}

// The designer's rules of the file are read from the rules file named after it; those of
// "Levels.dat" are not its rules.
TEST_F(DocumentFileTest, RulesAreReadFromTheFilesOwnRulesFile) {
    ASSERT_TRUE(PutFileContents(Path(QStringLiteral("levels.rules")), "no such rule\n"));
    LevelDocument& document = OpenCastle();
    document.Start();
    EXPECT_TRUE(document.Problems().rulesRefused.isEmpty())
        << document.Problems().rulesRefused.toStdString();

    ASSERT_TRUE(PutFileContents(Path(QStringLiteral("castle.rules")), "no such rule\n"));
    EXPECT_TRUE(document.Load().loaded);

    const QString refused = document.Problems().rulesRefused;
    EXPECT_TRUE(refused.contains(QStringLiteral("castle.rules"))) << refused.toStdString();
}

}  // namespace
}  // namespace LevelEditor
