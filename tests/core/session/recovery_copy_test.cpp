#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>

#include "level/AtomicFileWriter.h"
#include "level/RecoveryFile.h"
#include "session/RecoveryCopy.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

constexpr RecoveryPace kNoWaiting{0, 0};

// A copy keeper in a folder, with what it asks, tells and notes recorded, and the answers a
// test chooses.
struct Keeper {
    explicit Keeper(const QString& folder,
                    RecoveryWriter::FileWriter writeFile = WriteFileAtomically)
        : copy(folder, kNoWaiting, std::move(writeFile)) {
        copy.ask = [this](const QString& question) {
            asked << question;
            return answerYes;
        };
        copy.askNoDefault = [this](const QString& question) {
            asked << question;
            return answerYes;
        };
        copy.tell = [this](const QString& text) { told << text; };
        copy.note = [this](const QString& text) { noted << text; };
        copy.warn = [](const QString&) {};
    }

    RecoveryCopy copy;
    bool answerYes = false;
    QStringList asked;
    QStringList told;
    QStringList noted;
};

// A store with work in it: a tile on level 1 and a bonus on level 8, with its counter.
std::unique_ptr<LevelStore> WorkInProgress() {
    auto store = ResetStore();
    store->cells[0][45][45].tile = 'G';
    store->cells[7][20][30].bonusKind = 3;
    store->bonusCount[7] = 1;
    return store;
}

class RecoveryCopyTest : public testing::Test {
protected:
    QString CopyPath() const { return folder.filePath(kRecoveryFileName); }
    QString LockPath() const { return folder.filePath("Levels.recovery.lock"); }

    // What the copy on disk holds, when it is a usable copy.
    std::unique_ptr<LevelStore> CopyOnDisk(RecoveryState* state = nullptr) const {
        auto store = std::make_unique<LevelStore>();
        RecoveryState read;
        if (ReadRecoveryFile(CopyPath(), *store, read) != RecoveryFileProblem::Usable) {
            return nullptr;
        }
        if (state != nullptr) {
            *state = read;
        }
        return store;
    }

    // Ticks until the condition holds, for at most five seconds.
    static bool TickUntil(Keeper& keeper, const SessionWork& work,
                          const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 5'000) {
                return false;
            }
            keeper.copy.AfterTick(work);
            QThread::msleep(5);
        }
        return true;
    }

    void TearDown() override { QProcess::execute("chattr", {"-i", folder.path()}); }

    QTemporaryDir folder;
    std::unique_ptr<LevelStore> store = ResetStore();
    RecoveryState state;
};

TEST_F(RecoveryCopyTest, ARestoredCopyBringsBackTheLevelsTheSaveCountTheLevelAndTheCursor) {
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *WorkInProgress(), {7, 7, 30, 20}));
    Keeper keeper(folder.path());
    keeper.answerYes = true;

    EXPECT_TRUE(keeper.copy.Start(*store, state, 0));

    EXPECT_EQ(keeper.asked.size(), 1);
    EXPECT_EQ(FirstDifference(*store, *WorkInProgress()), "");
    EXPECT_EQ(state, (RecoveryState{7, 7, 30, 20}));
    EXPECT_TRUE(QFile::exists(CopyPath()));
}

// "Нет" at two starts in a row: both copies are kept, under names of their own.
TEST_F(RecoveryCopyTest, ACopyNotTakenIsSetAsideAndAnEarlierOneStays) {
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *WorkInProgress(), {start + 1, 0, 45, 45}));
        Keeper keeper(folder.path());
        EXPECT_FALSE(keeper.copy.Start(*store, state, 0));
        ASSERT_EQ(keeper.noted.size(), 1);
        EXPECT_TRUE(
            keeper.noted[0].startsWith("Копия несохранённых правок отложена в Levels.recovery."))
            << keeper.noted[0].toStdString();
    }
    const QStringList aside = SetAsideCopies(folder.path());
    ASSERT_EQ(aside.size(), 2);
    EXPECT_FALSE(QFile::exists(CopyPath()));
    auto read = std::make_unique<LevelStore>();
    for (int i = 0; i < 2; ++i) {
        RecoveryState kept;
        ASSERT_EQ(ReadRecoveryFile(folder.filePath(aside[i]), *read, kept),
                  RecoveryFileProblem::Usable);
        EXPECT_EQ(kept.levelsToSave, 2 - i);  // newest first
    }
}

TEST_F(RecoveryCopyTest, ADamagedCopyIsSetAsideAndSaidSo) {
    ASSERT_TRUE(PutFileContents(CopyPath(), "LVLRECOV and then nothing of use"));
    Keeper keeper(folder.path());
    EXPECT_FALSE(keeper.copy.Start(*store, state, 0));
    EXPECT_TRUE(keeper.asked.isEmpty());
    ASSERT_EQ(keeper.told.size(), 1);
    EXPECT_TRUE(
        keeper.told[0].startsWith("Копия несохранённых правок повреждена и отложена в "
                                  "Levels.recovery."));
    EXPECT_EQ(SetAsideCopies(folder.path()).size(), 1);
    EXPECT_TRUE(keeper.copy.KeepsCopy());
}

// ---- the folder's lock ----

// A lock left by an editor on another computer (a network folder, a changed host name): its
// owner is shown, and the designer may take the folder over.
TEST_F(RecoveryCopyTest, ALockOfAnotherComputerIsShownAndTakenOverWhenTheDesignerSaysSo) {
    for (const bool takeOver : {false, true}) {
        ASSERT_TRUE(PutFileContents(LockPath(), "4711\neditor\nsomewhere-else\n"));
        ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *WorkInProgress(), {}));
        Keeper keeper(folder.path());
        keeper.answerYes = takeOver;

        const bool restored = keeper.copy.Start(*store, state, 0);

        ASSERT_GE(keeper.asked.size(), 1);
        EXPECT_TRUE(keeper.asked[0].contains("somewhere-else")) << keeper.asked[0].toStdString();
        EXPECT_TRUE(keeper.asked[0].contains("4711"));
        EXPECT_EQ(keeper.copy.KeepsCopy(), takeOver);
        // Taken over, the copy found there is offered (and taken, with the same answer).
        EXPECT_EQ(restored, takeOver);
        EXPECT_EQ(keeper.asked.size(), takeOver ? 2 : 1);
        if (!takeOver) {
            EXPECT_EQ(keeper.copy.Standing().kind, CopyStanding::Kind::OtherEditor);
            EXPECT_TRUE(keeper.copy.Standing().reason.contains("somewhere-else"));
        }
    }
}

TEST_F(RecoveryCopyTest, ASecondEditorKeepsNoCopyAndTakesTheFolderOverOnceTheFirstHasClosed) {
    auto first = std::make_unique<Keeper>(folder.path());
    ASSERT_FALSE(first->copy.Start(*store, state, 0));
    const auto firstWork = WorkInProgress();
    ASSERT_TRUE(first->copy.KeepNow({*firstWork, {}, 1}));

    Keeper second(folder.path());
    EXPECT_FALSE(second.copy.Start(*store, state, 0));
    EXPECT_FALSE(second.copy.KeepsCopy());
    ASSERT_EQ(second.told.size(), 1);
    EXPECT_TRUE(second.told[0].startsWith("Эта папка уже открыта в другом редакторе (компьютер " +
                                          QSysInfo::machineHostName()))
        << second.told[0].toStdString();
    EXPECT_TRUE(second.asked.isEmpty()) << "the other editor's copy is not offered";

    // Its own work, which no copy holds while the first editor has the folder.
    store->cells[3][10][10].tile = 'E';
    const SessionWork work{*store, {}, 5};
    const Result kept = second.copy.KeepNow(work);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(kept.Message().contains("другой редактор")) << kept.Message().toStdString();

    first.reset();  // the first editor closes, leaving its copy
    ASSERT_TRUE(TickUntil(second, work, [&] { return second.copy.KeepsCopy(); }));
    ASSERT_EQ(second.noted.size(), 1);
    EXPECT_TRUE(second.noted[0].startsWith(kTookOverFolder)) << second.noted[0].toStdString();
    // The first editor's work is set aside, this editor's is in the copy.
    ASSERT_EQ(SetAsideCopies(folder.path()).size(), 1);
    auto aside = std::make_unique<LevelStore>();
    RecoveryState asideState;
    ASSERT_EQ(
        ReadRecoveryFile(folder.filePath(SetAsideCopies(folder.path())[0]), *aside, asideState),
        RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*aside, *firstWork), "");
    ASSERT_TRUE(TickUntil(second, work, [&] {
        const auto onDisk = CopyOnDisk();
        return onDisk != nullptr && onDisk->cells[3][10][10].tile == 'E';
    }));
}

// A folder where no file can be made (read-only, a full disk): said on screen, and the copy
// that is there still offered, into memory.
TEST_F(RecoveryCopyTest, AFolderWhereNothingCanBeWrittenIsSaidAndItsCopyStillOffered) {
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *WorkInProgress(), {4, 2, 45, 45}));
    QProcess::execute("chattr", {"+i", folder.path()});
    if (QFile probe(folder.filePath("probe")); probe.open(QIODevice::WriteOnly)) {
        GTEST_SKIP() << "this folder stays writable here (no immutable flag)";
    }
    Keeper keeper(folder.path());
    keeper.answerYes = true;

    EXPECT_TRUE(keeper.copy.Start(*store, state, 0));

    EXPECT_FALSE(keeper.copy.KeepsCopy());
    ASSERT_EQ(keeper.told.size(), 1);
    EXPECT_TRUE(keeper.told[0].startsWith("В этой папке нельзя вести копию несохранённых правок ("))
        << keeper.told[0].toStdString();
    EXPECT_EQ(keeper.copy.Standing().kind, CopyStanding::Kind::NotHere);
    EXPECT_EQ(FirstDifference(*store, *WorkInProgress()), "");
    EXPECT_EQ(state.levelsToSave, 4);
    const Result kept = keeper.copy.KeepNow({*store, state, 1});
    EXPECT_FALSE(kept) << "the restored work is unsaved and in no copy this editor keeps";
}

// ---- writing ----

// A failed background write stands said (for the status line) with its reason until a write
// succeeds, and is tried again at the next due tick, with no new edit.
TEST_F(RecoveryCopyTest, AFailedWriteStandsSaidAndIsWrittenAgainWithoutANewEdit) {
    int failures = 1;
    Keeper keeper(folder.path(), [&failures](const QString& path, QByteArrayView bytes) {
        if (failures > 0) {
            --failures;
            return Result::Failure(path + ": cannot write: No space left on device");
        }
        return WriteFileAtomically(path, bytes);
    });
    ASSERT_FALSE(keeper.copy.Start(*store, state, 0));
    store->cells[0][50][50].tile = 'E';
    const SessionWork work{*store, {}, 1};  // one edit, and no other after it

    ASSERT_TRUE(TickUntil(keeper, work, [&] {
        return keeper.copy.Standing().kind == CopyStanding::Kind::CannotWrite;
    }));
    EXPECT_EQ(keeper.copy.Standing().reason,
              CopyPath() + ": cannot write: No space left on device");
    ASSERT_TRUE(TickUntil(keeper, work, [&] { return CopyOnDisk() != nullptr; }));
    EXPECT_EQ(CopyOnDisk()->cells[0][50][50].tile, 'E');
    ASSERT_TRUE(TickUntil(keeper, work,
                          [&] { return keeper.copy.Standing().kind == CopyStanding::Kind::Kept; }));
    EXPECT_TRUE(keeper.told.isEmpty()) << "the status line says it, without a box";
}

TEST_F(RecoveryCopyTest, KeepNowSaysWhyTheWorkIsInNoCopy) {
    Keeper keeper(folder.path(), [](const QString& path, QByteArrayView) {
        return Result::Failure(path + ": cannot write: No space left on device");
    });
    ASSERT_FALSE(keeper.copy.Start(*store, state, 0));
    EXPECT_TRUE(keeper.copy.KeepNow({*store, {}, 0})) << "nothing unsaved: nothing to keep";
    store->cells[0][50][50].tile = 'E';
    const Result kept = keeper.copy.KeepNow({*store, {}, 1});
    EXPECT_FALSE(kept);
    EXPECT_EQ(kept.Message(), CopyPath() + ": cannot write: No space left on device");
}

// Start, answer "Да", Load, Escape: the restored work must not be gone.
TEST_F(RecoveryCopyTest, WorkALoadReplacesIsSetAsideAsACopyOfItsOwn) {
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *WorkInProgress(), {3, 7, 30, 20}));
    Keeper keeper(folder.path());
    keeper.answerYes = true;
    ASSERT_TRUE(keeper.copy.Start(*store, state, 0));
    const auto replaced = std::make_unique<LevelStore>(*store);
    auto loaded = ResetStore();

    keeper.copy.AfterLoad({*loaded, {1, 7, 30, 20}, 1}, *replaced, state);

    ASSERT_EQ(keeper.noted.size(), 1);
    const QStringList aside = SetAsideCopies(folder.path());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(keeper.noted[0], kWorkSetAside.arg(aside[0]));
    auto read = std::make_unique<LevelStore>();
    RecoveryState readState;
    ASSERT_EQ(ReadRecoveryFile(folder.filePath(aside[0]), *read, readState),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*read, *WorkInProgress()), "");
    EXPECT_EQ(readState, (RecoveryState{3, 7, 30, 20}));
    EXPECT_FALSE(QFile::exists(CopyPath())) << "after the Load nothing is unsaved";
}

TEST_F(RecoveryCopyTest, ALoadOverSavedWorkSetsNothingAside) {
    Keeper keeper(folder.path());
    ASSERT_FALSE(keeper.copy.Start(*store, state, 0));
    const auto replaced = std::make_unique<LevelStore>(*store);
    keeper.copy.AfterLoad({*WorkInProgress(), {}, 1}, *replaced, state);
    EXPECT_TRUE(keeper.noted.isEmpty());
    EXPECT_TRUE(SetAsideCopies(folder.path()).isEmpty());
}

}  // namespace
