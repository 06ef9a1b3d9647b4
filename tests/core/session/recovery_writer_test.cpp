/*
 * Checks that a background writer leaves on disk exactly the bytes EncodeRecoveryFile gives for
 * the same levels and save count, and that refusals and failures reach the caller. Apart from the
 * first, the tests fill SnapshotBuffer(), then pass WriteSnapshot() the save state, the list of
 * filled levels and a store for the others. They then wait by different routes: WaitUntilDone(),
 * polling Busy(), WriteNow(), RemoveCopy() or the destructor. The buffer must be filled before the
 * hand-over and left alone until the write is done.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <latch>
#include <memory>
#include <numeric>
#include <thread>
#include <utility>

#include "files/AtomicFileWriter.h"
#include "level/RecoveryFile.h"
#include "session/RecoveryWriter.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// Holds the worker inside its first write until the test lets it go, so that the test knows
// for certain that a write is under way.
class HeldWrite {
public:
    // The returned function keeps a pointer to this object, so a HeldWrite must be declared before
    // the writer that uses it and so be destroyed after it.
    RecoveryWriter::FileWriter Writer() {
        return [this](const QString& path, QByteArrayView bytes) {
            started.count_down();
            released.wait();
            return WriteFileAtomically(path, bytes);
        };
    }

    // A latch cannot be reset, and counting it down below zero is undefined, so one HeldWrite
    // serves a single write.
    std::latch started{1};
    std::latch released{1};
};

// Every level, in order: the buffer holds them all.
std::vector<int> AllLevels() {
    std::vector<int> levels(kLevelCount);
    std::iota(levels.begin(), levels.end(), 0);
    return levels;
}

// Where the levels a snapshot does not list come from.
const LevelStore& Rest() {
    // Being static, the store outlives every writer a test creates, so the reference holds however
    // long the worker runs.
    static const std::unique_ptr<LevelStore> rest = ResetStore();
    return *rest;
}

// What a copy keeps besides the levels, with this save count.
RecoveryState Saving(std::int32_t levelsToSave) {
    // The other fields keep their defaults, so two calls with the same count give equal states,
    // one to write and one for the expected bytes.
    RecoveryState state;
    state.levelsToSave = levelsToSave;
    return state;
}

class RecoveryWriterTest : public testing::Test {
protected:
    QString CopyPath() const { return folder.filePath(kRecoveryFileName); }

    // The folder outlives the writers, which are local to the test bodies, so it is not removed
    // under a running write.
    QTemporaryDir folder;
};

TEST_F(RecoveryWriterTest, BeforeAnyWriteItIsNotBusyAndHasWrittenNothing) {
    RecoveryWriter writer(CopyPath());
    EXPECT_FALSE(writer.Busy());
    // The result tells whether a write succeeded, not whether the wait ended, so with nothing
    // written it is false.
    EXPECT_FALSE(writer.WaitUntilDone());
    EXPECT_FALSE(writer.LastOutcome().written);
    EXPECT_FALSE(QFile::exists(CopyPath()));
}

TEST_F(RecoveryWriterTest, ASnapshotWrittenInTheBackgroundIsItsEncoding) {
    RecoveryWriter writer(CopyPath());
    const auto snapshot = OddStore();
    writer.SnapshotBuffer() = *snapshot;
    ASSERT_TRUE(writer.WriteSnapshot(Saving(80), AllLevels(), Rest()));
    EXPECT_TRUE(writer.WaitUntilDone());
    EXPECT_FALSE(writer.Busy());
    EXPECT_TRUE(writer.LastOutcome().written);
    EXPECT_EQ(writer.LastOutcome().error, QString());
    EXPECT_EQ(FileContents(CopyPath()), EncodeRecoveryFile(*snapshot, Saving(80)));
}

// The window's tick asks Busy() until it turns false, and then refills the buffer: by then
// the copy must be on disk whole.
TEST_F(RecoveryWriterTest, OnceNoLongerBusyTheCopyIsOnDiskAndTheBufferFree) {
    RecoveryWriter writer(CopyPath());
    const auto first = OddStore();
    writer.SnapshotBuffer() = *first;
    ASSERT_TRUE(writer.WriteSnapshot(Saving(3), AllLevels(), Rest()));
    // No call here waits for the worker, so Busy() turning false must by itself mean that the file
    // is complete.
    while (writer.Busy()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(FileContents(CopyPath()), EncodeRecoveryFile(*first, Saving(3)));

    const auto second = ResetStore();
    writer.SnapshotBuffer() = *second;
    ASSERT_TRUE(writer.WriteSnapshot(Saving(4), AllLevels(), Rest()));
    while (writer.Busy()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(FileContents(CopyPath()), EncodeRecoveryFile(*second, Saving(4)));
    EXPECT_TRUE(writer.LastOutcome().written);
}

TEST_F(RecoveryWriterTest, WhileAWriteIsUnderWayNoOtherStartsAndTheBufferIsLeftAsItWas) {
    HeldWrite held;
    RecoveryWriter writer(CopyPath(), held.Writer());
    const auto snapshot = OddStore();
    writer.SnapshotBuffer() = *snapshot;
    ASSERT_TRUE(writer.WriteSnapshot(Saving(20), AllLevels(), Rest()));
    // Without this wait the worker might not have reached the file yet, and the checks below would
    // depend on timing.
    held.started.wait();

    EXPECT_TRUE(writer.Busy());
    // The refused call carries the count 30; the file compared at the end must still hold 20.
    EXPECT_FALSE(writer.WriteSnapshot(Saving(30), AllLevels(), Rest()));
    EXPECT_EQ(FirstDifference(writer.SnapshotBuffer(), *snapshot), "");
    // This must come before WaitUntilDone(), or the test would wait forever for a worker that is
    // itself waiting.
    held.released.count_down();

    EXPECT_TRUE(writer.WaitUntilDone());
    EXPECT_FALSE(writer.Busy());
    EXPECT_EQ(FirstDifference(writer.SnapshotBuffer(), *snapshot), "");
    EXPECT_EQ(FileContents(CopyPath()), EncodeRecoveryFile(*snapshot, Saving(20)));
}

// The tick copies only the levels with unsaved changes; the writer takes the rest from the
// saved levels.
TEST_F(RecoveryWriterTest, LevelsTheSnapshotDoesNotListComeFromTheRest) {
    RecoveryWriter writer(CopyPath());
    const auto odd = OddStore();
    for (int level : {3, 97}) {
        CopyLevel(*odd, writer.SnapshotBuffer(), level);
    }
    // The list must name just the levels filled above: 3 and 97 are taken from the buffer, and the
    // others, such as 4, from Rest().
    ASSERT_TRUE(writer.WriteSnapshot(Saving(6), {3, 97}, Rest()));
    ASSERT_TRUE(writer.WaitUntilDone());
    auto expected = ResetStore();
    CopyLevel(*odd, *expected, 3);
    CopyLevel(*odd, *expected, 97);
    EXPECT_EQ(FileContents(CopyPath()), EncodeRecoveryFile(*expected, Saving(6)));
}

TEST_F(RecoveryWriterTest, WriteNowAfterASnapshotLeavesTheNewerCopy) {
    RecoveryWriter writer(CopyPath());
    writer.SnapshotBuffer() = *OddStore();
    ASSERT_TRUE(writer.WriteSnapshot(Saving(10), AllLevels(), Rest()));
    const auto newer = ResetStore();
    // The changed tile sets this store apart from Rest() as well as from the snapshot, so the file
    // can match only if WriteNow() wrote it last.
    newer->cells[5][40][40].tile = 'G';

    EXPECT_TRUE(writer.WriteNow(*newer, Saving(11)));
    EXPECT_FALSE(writer.Busy());
    EXPECT_EQ(FileContents(CopyPath()), EncodeRecoveryFile(*newer, Saving(11)));
}

TEST_F(RecoveryWriterTest, AFailedWriteIsReportedWithItsReason) {
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString path = folder.filePath("missing/" + QString(kRecoveryFileName));
    RecoveryWriter writer(path);
    writer.SnapshotBuffer() = Rest();  // as its caller does, every level it lists is filled
    // True means only that the snapshot was accepted; the failure shows later, in WaitUntilDone()
    // and LastOutcome().
    ASSERT_TRUE(writer.WriteSnapshot(Saving(1), AllLevels(), Rest()));
    EXPECT_FALSE(writer.WaitUntilDone());
    const RecoveryWriter::Outcome outcome = writer.LastOutcome();
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.error.startsWith(path + ": ")) << outcome.error.toStdString();
}

TEST_F(RecoveryWriterTest, TheNextWriteReplacesTheOutcomeOfAFailedOne) {
    bool failNext = true;
    RecoveryWriter writer(CopyPath(), [&failNext](const QString& path, QByteArrayView bytes) {
        // The exchange returns the old flag and clears it: the first write sees true and fails,
        // the second sees false and really writes.
        if (std::exchange(failNext, false)) {
            return Result::Failure(path + ": cannot write: disk full");
        }
        return WriteFileAtomically(path, bytes);
    });
    writer.SnapshotBuffer() = Rest();
    ASSERT_TRUE(writer.WriteSnapshot(Saving(1), AllLevels(), Rest()));
    EXPECT_FALSE(writer.WaitUntilDone());
    EXPECT_TRUE(writer.WriteNow(*ResetStore(), Saving(2)));
    EXPECT_EQ(writer.LastOutcome().error, QString());
}

TEST_F(RecoveryWriterTest, ASnapshotHandedOverIsWrittenBeforeTheWriterGoes) {
    const auto snapshot = OddStore();
    {
        // The inner scope ends the writer's life without any explicit wait, so the file is
        // complete below only if the destructor finishes the write.
        RecoveryWriter writer(CopyPath());
        writer.SnapshotBuffer() = *snapshot;
        ASSERT_TRUE(writer.WriteSnapshot(Saving(42), AllLevels(), Rest()));
    }
    EXPECT_EQ(FileContents(CopyPath()), EncodeRecoveryFile(*snapshot, Saving(42)));
}

// After a save the window removes the copy; a write that was still running must not bring it
// back.
TEST_F(RecoveryWriterTest, RemoveCopyWaitsForTheWriteUnderWay) {
    RecoveryWriter writer(CopyPath());
    writer.SnapshotBuffer() = *OddStore();
    ASSERT_TRUE(writer.WriteSnapshot(Saving(5), AllLevels(), Rest()));
    EXPECT_TRUE(writer.RemoveCopy());
    EXPECT_FALSE(writer.Busy());
    // Listing the whole folder, hidden entries included, also catches a temporary file left behind
    // by the atomic write.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{});
}

}  // namespace
