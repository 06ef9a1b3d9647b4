#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "files/AtomicFileWriter.h"
#include "support/test_stores.h"

using namespace LevelEditor;

namespace {

// A file system of 1 MB of its own, mounted for the test where the machine lets it (as root),
// so that a write runs out of room as on a full disk.
class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", folder.path()}) !=
            0) {
            GTEST_SKIP() << "no small file system can be mounted here";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) {
            QProcess::execute("umount", {folder.path()});
        }
    }
    QString PathIn(const char* name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
    bool mounted = false;
};

// A short write of a full disk sets no error by itself; the message must still name the cause,
// and the file before stays as it was.
TEST_F(FullDisk, AWriteThatDoesNotFitNamesTheCauseAndKeepsTheOldFile) {
    ASSERT_TRUE(WriteFileAtomically(PathIn("Levels.dat"), "the old file"));
    const Result written = WriteFileAtomically(PathIn("Levels.dat"), QByteArray(3 << 20, 'x'));
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Message(), PathIn("Levels.dat") + ": cannot write: No space left on device");
    EXPECT_EQ(FileContents(PathIn("Levels.dat")), "the old file");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Levels.dat"});
}

TEST(AtomicFileWriter, AFileSizeLimitIsNamedToo) {
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("big.dat");
    QString message;
    EXPECT_EQ(WriteUnderFileSizeLimit(1000,
                                      [&] {
                                          const Result written =
                                              WriteFileAtomically(path, QByteArray(5000, 'x'));
                                          return written.Message().endsWith(": File too large");
                                      }),
              0)
        << "the message names the limit";
}

// ---- what may stand at the path ----

enum class Namer {
    Program,  // a name the program gives a file inside a folder: WriteFileAtomically
    User,     // a file the user named: WriteFileAtomicallyThroughLink
};

// A device node of the test's own (the null device): only root can make one.
bool MakeNullDevice(const QString& path) {
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

struct TargetCase {
    const char* name;
    Namer namer;
    // Makes what stands at folder/"out" (and beside it); false when it cannot be made here.
    std::function<bool(const QDir& folder)> make;
    const char* writtenTo;  // the file that then holds the bytes, beside "out"; null: refused
    const char* refusal;    // a part of the message when refused
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

bool PutKeep(const QDir& folder) {
    return PutFileContents(folder.filePath("keep.txt"), "kept");
}

bool LinkOutTo(const QDir& folder, const QString& target) {
    return QFile::link(target, folder.filePath("out"));
}

bool MakeFifo(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

const TargetCase kTargetCases[] = {
    {"RegularFile", Namer::User,
     [](const QDir& f) { return PutFileContents(f.filePath("out"), "old"); }, "out", nullptr},
    {"RegularFileNamedByTheProgram", Namer::Program,
     [](const QDir& f) { return PutFileContents(f.filePath("out"), "old"); }, "out", nullptr},
    {"Absent", Namer::User, [](const QDir&) { return true; }, "out", nullptr},
    {"LinkToARegularFile", Namer::User,
     [](const QDir& f) { return PutKeep(f) && LinkOutTo(f, "keep.txt"); }, "keep.txt", nullptr},
    {"LinkInsideAnOutputFolder", Namer::Program,
     [](const QDir& f) { return PutKeep(f) && LinkOutTo(f, f.filePath("keep.txt")); }, nullptr,
     "out: not written: a symbolic link, and a file that this program names itself is never "
     "written through one"},
    {"LinkToNothingInsideAnOutputFolder", Namer::Program,
     [](const QDir& f) { return LinkOutTo(f, f.filePath("keep.txt")); }, nullptr,
     "out: not written: a symbolic link"},
    {"DanglingLink", Namer::User,
     [](const QDir& f) { return LinkOutTo(f, f.filePath("keep.txt")); }, nullptr,
     "keep.txt, which cannot be reached: No such file or directory"},
    {"Fifo", Namer::User, [](const QDir& f) { return MakeFifo(f.filePath("out")); }, nullptr,
     "out: not written: not a regular file but a FIFO; only regular files are written"},
    {"LinkToAFifo", Namer::User,
     [](const QDir& f) { return MakeFifo(f.filePath("fifo")) && LinkOutTo(f, f.filePath("fifo")); },
     nullptr, "fifo, which is not a regular file but a FIFO; only regular files are written"},
    {"Device", Namer::User, [](const QDir& f) { return MakeNullDevice(f.filePath("out")); },
     nullptr, "out: not written: not a regular file but a character device"},
    {"LinkToADevice", Namer::User,
     [](const QDir& f) {
         return MakeNullDevice(f.filePath("null")) && LinkOutTo(f, f.filePath("null"));
     },
     nullptr, "null, which is not a regular file but a character device"},
    {"Folder", Namer::User, [](const QDir& f) { return f.mkdir("out"); }, nullptr,
     "out: not written: not a regular file but a folder"},
};

// What a folder holds: each name with its kind, and a regular file's bytes.
QStringList Inventory(const QDir& folder) {
    QStringList entries;
    for (const QFileInfo& entry : folder.entryInfoList(
             QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        struct stat status {};
        EXPECT_EQ(lstat(QFile::encodeName(entry.filePath()).constData(), &status), 0);
        entries << QString("%1 %2 %3")
                       .arg(entry.fileName())
                       .arg(status.st_mode & S_IFMT)
                       .arg(QString::fromUtf8(
                           S_ISREG(status.st_mode) ? FileContents(entry.filePath()) : ""));
    }
    return entries;
}

class WriterTargets : public testing::TestWithParam<TargetCase> {};

TEST_P(WriterTargets, AreARegularFileOrNothingOrALinkTheUserNamedToARegularFile) {
    const TargetCase& c = GetParam();
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    if (!c.make(folder)) {
        GTEST_SKIP() << "cannot be made here: a device node needs root";
    }
    const QStringList before = Inventory(folder);
    const bool wasLink = QFileInfo(folder.filePath("out")).isSymLink();
    const QString out = folder.filePath("out");
    const Result written = c.namer == Namer::User ? WriteFileAtomicallyThroughLink(out, "new")
                                                  : WriteFileAtomically(out, "new");
    if (c.writtenTo == nullptr) {
        EXPECT_FALSE(written);
        EXPECT_TRUE(written.Message().startsWith(out + ": not written: "))
            << written.Message().toStdString();
        EXPECT_TRUE(written.Message().contains(c.refusal)) << written.Message().toStdString();
        EXPECT_EQ(Inventory(folder), before) << "something was written";
        return;
    }
    ASSERT_TRUE(written) << written.Message().toStdString();
    EXPECT_EQ(FileContents(folder.filePath(c.writtenTo)), "new");
    EXPECT_EQ(QFileInfo(out).isSymLink(), wasLink) << "a link must stay a link";
    EXPECT_EQ(FileContents(out), "new");
}

INSTANTIATE_TEST_SUITE_P(Targets, WriterTargets, testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return info.param.name; });

// The rename that puts the new file in place can fail too: a file bind-mounted over the target
// (root only) stays writable, but nothing can be renamed over it. The write must fail and the
// bytes there stay.
TEST(AtomicFileWriter, AFailedRenameFailsTheWriteAndKeepsTheOldBytes) {
    QTemporaryDir folder;
    const QString target = QDir(folder.path()).filePath("Levels.dat");
    const QString mounted = QDir(folder.path()).filePath("mounted");
    ASSERT_TRUE(PutFileContents(target, "under the mount"));
    ASSERT_TRUE(PutFileContents(mounted, "the old bytes"));
    if (QProcess::execute("mount", {"--bind", mounted, target}) != 0) {
        GTEST_SKIP() << "no file can be bind-mounted here (only root can)";
    }
    const Result written = WriteFileAtomically(target, "the new bytes");
    const QByteArray after = FileContents(target);
    const QStringList entries = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    QProcess::execute("umount", {target});
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.Message().startsWith(target + ": cannot write: "))
        << written.Message().toStdString();
    EXPECT_EQ(after, "the old bytes");
    EXPECT_EQ(entries, (QStringList{"Levels.dat", "mounted"})) << "a temporary file was left";
}

}  // namespace
