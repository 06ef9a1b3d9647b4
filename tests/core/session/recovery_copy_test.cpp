#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <utility>
#include <vector>

#include "files/AtomicFileWriter.h"
#include "level/ByteView.h"
#include "level/LevelFile.h"
#include "level/RecoveryFile.h"
#include "session/RecoveryCopy.h"
#include "support/RecordingPrompts.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

constexpr RecoveryPace kNoWaiting{0, 0};

// A copy keeper in a folder, with what it asks, tells and notes recorded, and the answers a
// test chooses.
struct Keeper : RecordingPrompts {
    explicit Keeper(const QString& folder,
                    RecoveryWriter::FileWriter writeFile = WriteFileAtomically,
                    RecoveryPace pace = kNoWaiting)
        : copy(folder, *this, pace, std::move(writeFile)) {}

    RecoveryCopy copy;
};

// A disk a test fills and empties: while it is full, every write fails as on a full disk. The
// copy is written on the writer's thread, hence atomic.
struct Disk {
    RecoveryWriter::FileWriter Writer() {
        return [this](const QString& path, QByteArrayView bytes) {
            if (full) {
                return Result::Failure(path + ": cannot write: No space left on device");
            }
            return WriteFileAtomically(path, bytes);
        };
    }

    std::atomic<bool> full = false;
};

// What a lock file of QLockFile holds: process id, program, host name, machine id, boot id.
QByteArray LockRecordOf(qint64 processId, const QString& program, const QString& host,
                        const QByteArray& machineId, const QByteArray& bootId) {
    return QByteArray::number(processId) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' +
           machineId + '\n' + bootId + '\n';
}

// The lock of an editor on this computer: this very process (running), or one that has ended.
QByteArray LockOfThisComputer(qint64 processId, const QString& program) {
    return LockRecordOf(processId, program, QSysInfo::machineHostName(),
                        QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId());
}

QString ThisProgram() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

// The id of a process that has run and ended.
qint64 EndedProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    process.waitForStarted();
    const qint64 id = process.processId();
    process.waitForFinished();
    return id;
}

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

// What an editor does with the lock it finds, by what the lock file records. A lock of this
// computer whose editor still runs is that editor's: it is said and left alone. Any other, from a
// computer that shares this one's host name but not its machine id (a default name, a cloned
// system), from another host, or recording no owner at all, cannot be proved stale: its owner,
// or that none is recorded, is asked about, and "Да" takes the folder over.
struct LockCase {
    const char* name;
    QByteArray (*record)();
    bool answerYes;
    const char* asked;      // how the question starts; "": none asked
    const char* mentioned;  // what the question or the message names
    const char* told;       // how the message starts; "": none told
    bool keepsCopy;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

const char kTakeOverStart[] = "Эту папку занимает редактор на другом компьютере (компьютер ";
const char kUnrecordedStart[] = "Файл блокировки этой папки (Levels.recovery.lock) ";

QByteArray SameHostOtherMachine() {
    return LockRecordOf(4711, "editor", QSysInfo::machineHostName(),
                        "0123456789abcdef0123456789abcdef", "a-boot-of-that-machine");
}

class LockRecordTest : public RecoveryCopyTest, public testing::WithParamInterface<LockCase> {};

TEST_P(LockRecordTest, DecidesThisComputerAsTheLockRecordsIt) {
    const LockCase& c = GetParam();
    ASSERT_TRUE(PutFileContents(LockPath(), c.record()));
    Keeper keeper(folder.path());
    keeper.answerYes = c.answerYes;

    EXPECT_FALSE(keeper.copy.Start(*store, state, 0));

    const QString question = keeper.asked.join('|');
    const QString message = keeper.told.join('|');
    EXPECT_EQ(keeper.asked.size(), *c.asked == '\0' ? 0 : 1) << question.toStdString();
    EXPECT_EQ(keeper.told.size(), *c.told == '\0' ? 0 : 1) << message.toStdString();
    EXPECT_TRUE(*c.asked == '\0' || question.startsWith(QString::fromUtf8(c.asked)))
        << question.toStdString();
    EXPECT_TRUE(*c.told == '\0' || message.startsWith(QString::fromUtf8(c.told)))
        << message.toStdString();
    EXPECT_TRUE((question + message).contains(QString::fromUtf8(c.mentioned)))
        << (question + message).toStdString();
    EXPECT_EQ(keeper.copy.KeepsCopy(), c.keepsCopy);
    EXPECT_EQ(keeper.copy.Standing().kind,
              c.keepsCopy ? CopyStanding::Kind::Kept : CopyStanding::Kind::OtherEditor);
}

INSTANTIATE_TEST_SUITE_P(
    Records, LockRecordTest,
    testing::Values(
        LockCase{
            "ThisComputerItsEditorRunning",
            [] { return LockOfThisComputer(QCoreApplication::applicationPid(), ThisProgram()); },
            true, "", "процесс", "Эта папка уже открыта в другом редакторе (компьютер ", false},
        LockCase{"SameHostOtherMachineIdTakenOver", SameHostOtherMachine, true, kTakeOverStart,
                 "с другим идентификатором машины", "", true},
        LockCase{"SameHostOtherMachineIdLeft", SameHostOtherMachine, false, kTakeOverStart,
                 "процесс 4711", "", false},
        LockCase{"AnotherHostTakenOver",
                 [] { return QByteArray("4711\neditor\nsomewhere-else\n"); }, true, kTakeOverStart,
                 "somewhere-else", "", true},
        LockCase{"AnotherHostLeft", [] { return QByteArray("4711\neditor\nsomewhere-else\n"); },
                 false, kTakeOverStart, "процесс 4711", "", false},
        LockCase{"EmptyTakenOver", [] { return QByteArray(); }, true, kUnrecordedStart,
                 "(Levels.recovery.lock) пуст, и чей он, не узнать", "", true},
        LockCase{"EmptyLeft", [] { return QByteArray(); }, false, kUnrecordedStart, "пуст", "",
                 false},
        LockCase{"NoProcessRecorded", [] { return QByteArray("left by hand\n"); }, true,
                 kUnrecordedStart, "не записан редактором", "", true}),
    [](const testing::TestParamInfo<LockCase>& info) { return info.param.name; });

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

// A folder remounted read-only after disk errors, with the lock of an editor that has ended
// there: QLockFile cannot remove it, yet no editor holds it. The copy is offered as in any
// folder where nothing can be written.
TEST_F(RecoveryCopyTest, AReadOnlyFolderWithAStaleLockStillOffersItsCopy) {
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *WorkInProgress(), {4, 2, 45, 45}));
    ASSERT_TRUE(PutFileContents(LockPath(), LockOfThisComputer(EndedProcessId(), "editor")));
    QProcess::execute("chattr", {"+i", folder.path()});
    if (QFile probe(folder.filePath("probe")); probe.open(QIODevice::WriteOnly)) {
        GTEST_SKIP() << "this folder stays writable here (no immutable flag)";
    }
    Keeper keeper(folder.path());
    keeper.answerYes = true;

    EXPECT_TRUE(keeper.copy.Start(*store, state, 0));

    ASSERT_EQ(keeper.told.size(), 1);
    EXPECT_TRUE(keeper.told[0].startsWith("В этой папке нельзя вести копию несохранённых правок ("))
        << keeper.told[0].toStdString();
    EXPECT_EQ(keeper.copy.Standing().kind, CopyStanding::Kind::NotHere);
    EXPECT_EQ(FirstDifference(*store, *WorkInProgress()), "");
    EXPECT_EQ(state.levelsToSave, 4);
}

// A FIFO where the lock belongs (or a link to one) would hold QLockFile up for ever as it reads
// the lock it finds: it is said, and the copy there is still offered, into memory.
TEST_F(RecoveryCopyTest, AFifoInPlaceOfTheLockIsSaidAndWaitedOnByNothing) {
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *WorkInProgress(), {4, 2, 45, 45}));
    ASSERT_EQ(::mkfifo(QFile::encodeName(LockPath()).constData(), 0600), 0);
    Keeper keeper(folder.path());
    keeper.answerYes = true;

    EXPECT_TRUE(keeper.copy.Start(*store, state, 0));
    keeper.copy.AfterTick({*store, state, 1});

    EXPECT_EQ(keeper.told.join('|').toStdString(),
              kCannotKeepCopyHere.arg("Levels.recovery.lock is not a regular file").toStdString());
    EXPECT_EQ(keeper.copy.Standing().kind, CopyStanding::Kind::NotHere);
    EXPECT_EQ(FirstDifference(*store, *WorkInProgress()), "");
}

// A small file system of its own, as root; unmounted when the test ends.
class TinyDisk {
public:
    explicit TinyDisk(const QString& where) : where_(where) {
        mounted_ = QDir().mkpath(where) && ::mount("tmpfs", QFile::encodeName(where).constData(),
                                                   "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyDisk() {
        if (mounted_) {
            ::umount(QFile::encodeName(where_).constData());
        }
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Writes a file until the disk is full.
    void Fill() const {
        QFile filler(QDir(where_).filePath("filler"));
        if (filler.open(QIODevice::WriteOnly)) {
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }
    void Empty() const { QFile::remove(QDir(where_).filePath("filler")); }

private:
    QString where_;
    bool mounted_ = false;
};

// A full disk at start is said for what it is, not as a lock that cannot be taken; once there
// is room again, the editor keeps its copy and says so, not that another editor has closed.
TEST_F(RecoveryCopyTest, AFullDiskAtStartIsSaidAndRoomAgainIsNotAnotherEditorClosing) {
    const TinyDisk disk(folder.filePath("tiny"));
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no small file system can be mounted here (not root)";
    }
    disk.Fill();
    Keeper keeper(folder.filePath("tiny"));

    EXPECT_FALSE(keeper.copy.Start(*store, state, 0));

    ASSERT_EQ(keeper.told.size(), 1);
    EXPECT_EQ(keeper.told[0], kCannotKeepCopyHere.arg("No space left on device"));
    EXPECT_EQ(keeper.copy.Standing().kind, CopyStanding::Kind::NotHere);

    disk.Empty();
    store->cells[3][10][10].tile = 'E';
    const SessionWork work{*store, {}, 5};
    ASSERT_TRUE(TickUntil(keeper, work, [&] { return keeper.copy.KeepsCopy(); }));
    EXPECT_EQ(keeper.noted, QStringList{kCopyKeptHereAgain});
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

// Closing failed to write the copy (the designer then kept the editor open) or an error was shown
// after a failed write: the copy is tried again when it is due, without waiting for an edit.
TEST_F(RecoveryCopyTest, ACopyThatFailedOnAWayOutIsTriedAgainWithoutANewEdit) {
    Disk disk;
    Keeper keeper(folder.path(), disk.Writer());
    ASSERT_FALSE(keeper.copy.Start(*store, state, 0));
    store->cells[0][50][50].tile = 'E';
    const SessionWork work{*store, {}, 1};  // one edit, and no other after it
    disk.full = true;
    ASSERT_FALSE(keeper.copy.KeepNow(work));
    EXPECT_EQ(keeper.copy.Standing().kind, CopyStanding::Kind::CannotWrite);

    disk.full = false;

    ASSERT_TRUE(TickUntil(keeper, work, [&] { return CopyOnDisk() != nullptr; }));
    EXPECT_EQ(CopyOnDisk()->cells[0][50][50].tile, 'E');
    ASSERT_TRUE(TickUntil(keeper, work,
                          [&] { return keeper.copy.Standing().kind == CopyStanding::Kind::Kept; }));
}

// A write takes a while (the levels are encoded and compressed, then written), and until it has
// ended the copy on disk is the one before: killed just before a write ends, the editor loses
// every edit since the previous one was handed over. So the next is handed over sooner by as
// long as the last write took, or as soon as the writer is free when writes take longer than
// half the time allowed. Here writes take 0.3 s and more, and at most 2 s may be lost.
TEST_F(RecoveryCopyTest, AWriteIsHandedOverSoonerByAsLongAsTheLastOneTook) {
    constexpr qint64 kMostBehind = 2'000;
    constexpr qint64 kSlack = 150;  // a tick late, and a loaded machine
    QElapsedTimer clock;
    clock.start();
    std::mutex mutex;
    std::vector<std::pair<QByteArray, qint64>> written;  // each copy, and when it was on disk
    Keeper keeper(
        folder.path(),
        [&](const QString& path, QByteArrayView bytes) {
            QThread::msleep(300);
            const Result result = WriteFileAtomically(path, bytes);
            const std::lock_guard lock(mutex);
            written.emplace_back(bytes.toByteArray(), clock.elapsed());
            return result;
        },
        RecoveryPace{kMostBehind, 0, 5});
    ASSERT_FALSE(keeper.copy.Start(*store, state, 0));
    std::array<std::uint64_t, kLevelCount> levelRevisions{};
    std::vector<qint64> editedAt{0};  // by revision, which each edit also writes into a cell

    // An edit every tick until four copies are on disk.
    for (std::uint64_t revision = 1; clock.elapsed() < 30'000; ++revision) {
        if (const std::lock_guard lock(mutex); written.size() >= 4) {
            break;
        }
        store->cells[0][45][45].enemyKind = static_cast<std::int32_t>(revision);
        levelRevisions[0] = revision;
        editedAt.push_back(clock.elapsed());
        keeper.copy.AfterTick({*store, {}, revision, &levelRevisions});
        QThread::msleep(5);
    }
    keeper.copy.WaitUntilWritten();

    const std::lock_guard lock(mutex);
    ASSERT_GE(written.size(), 4U);
    // When each copy was handed over (the tick of the edit it holds) and when it was on disk.
    std::vector<std::pair<qint64, qint64>> writes;
    auto read = std::make_unique<LevelStore>();
    for (const auto& [bytes, onDisk] : written) {
        RecoveryState readState;
        ASSERT_EQ(DecodeRecoveryFile(BytesOf(bytes), *read, readState),
                  RecoveryFileProblem::Usable);
        const auto revision = static_cast<std::size_t>(read->cells[0][45][45].enemyKind);
        ASSERT_LT(revision, editedAt.size());
        writes.emplace_back(editedAt[revision], onDisk);
    }
    for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
        const qint64 took = writes[i].second - writes[i].first;
        const qint64 apart = writes[i + 1].first - writes[i].first;
        EXPECT_LE(apart, std::max(kMostBehind - took, took) + kSlack)
            << "write " << i << " took " << took << " ms";
    }
}

// Start, answer "Да", Load, Escape: the restored work must not be gone.
TEST_F(RecoveryCopyTest, WorkALoadReplacesIsSetAsideAsACopyOfItsOwn) {
    ASSERT_TRUE(WriteRecoveryFile(CopyPath(), *WorkInProgress(), {3, 7, 30, 20}));
    Keeper keeper(folder.path());
    keeper.answerYes = true;
    ASSERT_TRUE(keeper.copy.Start(*store, state, 0));
    auto loaded = ResetStore();

    EXPECT_TRUE(keeper.copy.BeforeLoad({*store, state, 0}));
    keeper.copy.AfterLoad({*loaded, {1, 7, 30, 20}, 1});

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
    EXPECT_TRUE(keeper.copy.BeforeLoad({*store, state, 0}));
    keeper.copy.AfterLoad({*WorkInProgress(), {}, 1});
    EXPECT_TRUE(keeper.noted.isEmpty());
    EXPECT_TRUE(keeper.asked.isEmpty());
    EXPECT_TRUE(SetAsideCopies(folder.path()).isEmpty());
}

// What a Load over unsaved work does while the copy cannot be written: the work in memory is
// what is set aside, never a copy that is behind it; when nothing can be written, the designer
// is asked, and "Нет" keeps the work. The copy this editor keeps may be moved aside in its place
// only while it holds exactly that work.
struct FailingCopyCase {
    const char* name;
    bool copyHoldsTheWork;  // the last write before the disk filled was of the work itself
    bool answerYes;
    bool asked;
    bool loads;
    bool copyMovedAside;
};

void PrintTo(const FailingCopyCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadWhileTheCopyFails : public RecoveryCopyTest,
                              public testing::WithParamInterface<FailingCopyCase> {};

TEST_P(LoadWhileTheCopyFails, SetsAsideTheWorkInMemoryOrAsks) {
    const FailingCopyCase& c = GetParam();
    Disk disk;
    Keeper keeper(folder.path(), disk.Writer());
    keeper.answerYes = c.answerYes;
    ASSERT_FALSE(keeper.copy.Start(*store, state, 0));
    store->cells[0][45][45].tile = 'G';
    ASSERT_TRUE(keeper.copy.KeepNow({*store, state, 1}));
    const QByteArray keptCopy = FileContents(CopyPath());
    disk.full = true;
    std::uint64_t revision = 1;
    if (!c.copyHoldsTheWork) {
        // An edit since, whose copy fails.
        store->cells[0][46][45].tile = 'E';
        revision = 2;
        ASSERT_TRUE(TickUntil(keeper, {*store, state, revision}, [&] {
            return keeper.copy.Standing().kind == CopyStanding::Kind::CannotWrite;
        }));
    }

    const bool loads = keeper.copy.BeforeLoad({*store, state, revision});

    EXPECT_EQ(loads, c.loads);
    ASSERT_EQ(keeper.asked.size(), c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_TRUE(keeper.asked[0].startsWith("Не удается отложить несохранённые правки ("))
            << keeper.asked[0].toStdString();
        EXPECT_TRUE(keeper.asked[0].contains("No space left on device"));
    }
    const QStringList aside = SetAsideCopies(folder.path());
    if (c.copyMovedAside) {
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(keeper.noted, QStringList{kWorkSetAside.arg(aside[0])});
        EXPECT_EQ(FileContents(folder.filePath(aside[0])), keptCopy);
        EXPECT_FALSE(QFile::exists(CopyPath()));
    } else {
        EXPECT_TRUE(aside.isEmpty());
        EXPECT_TRUE(keeper.noted.isEmpty()) << "no work is said to be set aside";
        EXPECT_EQ(FileContents(CopyPath()), keptCopy) << "the copy behind the work stays put";
    }
}

INSTANTIATE_TEST_SUITE_P(
    FullDisk, LoadWhileTheCopyFails,
    testing::Values(FailingCopyCase{"CopyHoldsTheWork", true, false, false, true, true},
                    FailingCopyCase{"CopyBehindAnsweredNo", false, false, true, false, false},
                    FailingCopyCase{"CopyBehindAnsweredYes", false, true, true, true, false}),
    [](const testing::TestParamInfo<FailingCopyCase>& info) { return info.param.name; });

// The live copy alone cannot be written (a file of that name that refuses writes): the work in
// memory is set aside as a copy of its own, with the edits the live copy lacks.
TEST_F(RecoveryCopyTest, ALoadWhileOnlyTheCopyFailsSetsAsideTheWorkInMemory) {
    bool copyFails = false;
    Keeper keeper(folder.path(), [&](const QString& path, QByteArrayView bytes) {
        if (copyFails && path == CopyPath()) {
            return Result::Failure(path + ": cannot write: Operation not permitted");
        }
        return WriteFileAtomically(path, bytes);
    });
    ASSERT_FALSE(keeper.copy.Start(*store, state, 0));
    store->cells[0][45][45].tile = 'G';
    ASSERT_TRUE(keeper.copy.KeepNow({*store, state, 1}));
    const QByteArray keptCopy = FileContents(CopyPath());
    copyFails = true;
    store->cells[0][46][45].tile = 'E';
    EXPECT_FALSE(keeper.copy.KeepNow({*store, state, 2}));

    EXPECT_TRUE(keeper.copy.BeforeLoad({*store, state, 2}));

    EXPECT_TRUE(keeper.asked.isEmpty());
    const QStringList aside = SetAsideCopies(folder.path());
    ASSERT_EQ(aside.size(), 1);
    auto read = std::make_unique<LevelStore>();
    RecoveryState readState;
    ASSERT_EQ(ReadRecoveryFile(folder.filePath(aside[0]), *read, readState),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(read->cells[0][46][45].tile, 'E');
    EXPECT_EQ(FileContents(CopyPath()), keptCopy);
}

// A second editor keeps no copy; on a full disk its Load over unsaved work cannot set that work
// aside, and must neither say it did nor move the other editor's copy.
TEST_F(RecoveryCopyTest, ASecondEditorOnAFullDiskLoadingOverItsWorkLeavesTheOtherCopyAlone) {
    Keeper first(folder.path());
    ASSERT_FALSE(first.copy.Start(*store, state, 0));
    ASSERT_TRUE(first.copy.KeepNow({*WorkInProgress(), {}, 1}));
    const QByteArray firstCopy = FileContents(CopyPath());
    Disk disk;
    disk.full = true;
    Keeper second(folder.path(), disk.Writer());
    ASSERT_FALSE(second.copy.Start(*store, state, 0));
    store->cells[3][10][10].tile = 'E';

    EXPECT_FALSE(second.copy.BeforeLoad({*store, state, 4}));

    EXPECT_TRUE(second.noted.isEmpty());
    ASSERT_EQ(second.asked.size(), 1);
    EXPECT_TRUE(second.asked[0].startsWith("Не удается отложить несохранённые правки ("))
        << second.asked[0].toStdString();
    EXPECT_EQ(FileContents(CopyPath()), firstCopy);
    EXPECT_TRUE(SetAsideCopies(folder.path()).isEmpty());
}

// A second editor ended by a signal (or a lost display) cannot ask: its work goes into a set-aside
// copy of its own, which needs no lock; the first editor's copy is left alone.
TEST_F(RecoveryCopyTest, ASecondEditorSetsItsWorkAsideOnAWayOutThatCannotAsk) {
    Keeper first(folder.path());
    ASSERT_FALSE(first.copy.Start(*store, state, 0));
    ASSERT_TRUE(first.copy.KeepNow({*WorkInProgress(), {}, 1}));
    const QByteArray firstCopy = FileContents(CopyPath());
    Keeper second(folder.path());
    ASSERT_FALSE(second.copy.Start(*store, state, 0));
    store->cells[3][10][10].tile = 'E';
    const SessionWork work{*store, {2, 3, 10, 10}, 4};

    const Result kept = second.copy.KeepWithoutAsking(work);

    EXPECT_TRUE(kept) << kept.Message().toStdString();
    const QStringList aside = SetAsideCopies(folder.path());
    ASSERT_EQ(aside.size(), 1);
    auto read = std::make_unique<LevelStore>();
    RecoveryState readState;
    ASSERT_EQ(ReadRecoveryFile(folder.filePath(aside[0]), *read, readState),
              RecoveryFileProblem::Usable);
    EXPECT_EQ(FirstDifference(*read, *store), "");
    EXPECT_EQ(readState.level, 3);
    EXPECT_EQ(FileContents(CopyPath()), firstCopy);
    EXPECT_TRUE(second.warned.contains("the unsaved work is set aside in " + aside[0]))
        << second.warned.join('|').toStdString();
}

// ---- the saved baseline ----

// The copy records which "Levels.dat" the work was saved to; restored over that very file, the
// levels saved there are saved again and only the others show as unsaved. Any change of the
// file since, even one that keeps its size and second, or its removal, leaves them all unsaved.
struct BaselineCase {
    const char* name;
    void (*afterTheCopy)(const QString& levelFile);
    std::vector<int> unsaved;
    bool overTheFile;
};

void PrintTo(const BaselineCase& c, std::ostream* os) {
    *os << c.name;
}

// The file's modification time moved by a nanosecond within its second.
void TouchedWithinTheSecond(const QString& levelFile) {
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(levelFile).constData(), &status), 0);
    timespec times[2] = {status.st_atim, status.st_mtim};
    times[1].tv_nsec = times[1].tv_nsec == 0 ? 1 : times[1].tv_nsec - 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(levelFile).constData(), times, 0), 0);
}

class RestoredBaseline : public RecoveryCopyTest,
                         public testing::WithParamInterface<BaselineCase> {};

TEST_P(RestoredBaseline, IsTheLevelFileTheCopyWasMadeOverWhenItIsUnchanged) {
    const BaselineCase& c = GetParam();
    const QString levelFile = folder.filePath(kLevelFileName);
    {
        // Three levels designed and saved, then a change on level 2, kept in the copy.
        Keeper keeper(folder.path());
        ASSERT_FALSE(keeper.copy.Start(*store, state, 0));
        const auto work = WorkInProgress();
        work->cells[2][30][30].tile = 'E';
        ASSERT_TRUE(SaveLevelFile(levelFile, *work, 3));
        keeper.copy.AfterSave({*work, {3, 0, 45, 45}, 1}, 3);
        work->cells[1][30][30].tile = '6';
        ASSERT_TRUE(keeper.copy.KeepNow({*work, {3, 1, 45, 45}, 2}));
        keeper.copy.ReleaseLock();
    }
    c.afterTheCopy(levelFile);
    Keeper keeper(folder.path());
    keeper.answerYes = true;

    ASSERT_TRUE(keeper.copy.Start(*store, state, 0));

    EXPECT_EQ(keeper.copy.UnsavedLevels({*store, state, 0}), c.unsaved);
    EXPECT_EQ(keeper.copy.RestoredOverLevelFile(), c.overTheFile);
}

INSTANTIATE_TEST_SUITE_P(
    LevelFiles, RestoredBaseline,
    testing::Values(BaselineCase{"Unchanged", [](const QString&) {}, {1, 7}, true},
                    BaselineCase{
                        "TouchedWithinTheSecond", TouchedWithinTheSecond, {0, 1, 2, 7}, false},
                    BaselineCase{"RewrittenWithOtherBytes",
                                 [](const QString& levelFile) {
                                     QByteArray bytes = FileContents(levelFile);
                                     bytes[30] = static_cast<char>(bytes[30] ^ 1);
                                     ASSERT_TRUE(PutFileContents(levelFile, bytes));
                                 },
                                 {0, 1, 2, 7},
                                 false},
                    BaselineCase{"Removed",
                                 [](const QString& levelFile) { QFile::remove(levelFile); },
                                 {0, 1, 2, 7},
                                 false}),
    [](const testing::TestParamInfo<BaselineCase>& info) { return info.param.name; });

}  // namespace
