#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "level/AtomicFileWriter.h"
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

}  // namespace
