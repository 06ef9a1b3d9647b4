// Every file the editor and leveltool write is written only where a regular file or nothing is
// (a file the user named may be a link to a regular file): a FIFO or a device node in its place,
// or a link to one, is left untouched, and the write is refused with a message that names the
// file and what stands there. A file named afresh (a backup, a set-aside copy) goes to another
// free name instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <tuple>

#include "exchange/TiledExport.h"
#include "exchange/TiledMapping.h"
#include "files/DatedFiles.h"
#include "level/LevelFile.h"
#include "level/LevelFileBackups.h"
#include "level/LevelFileNames.h"
#include "level/RecoveryFile.h"
#include "render/LevelPictureFiles.h"
#include "support/file_nodes.h"
#include "support/test_stores.h"

namespace LevelEditor {
namespace {

// A kind of file the program writes: the name it writes in a folder, and the write.
struct WrittenFile {
    const char* name;
    const char* fileName;
    // Whether the user names it, so that a link to a regular file there is written through.
    bool userNamed;
    std::function<Result(const QString& folder, const LevelStore& store)> write;
};

const WrittenFile kWrittenFiles[] = {
    {"LevelFile", kLevelFileName, true,
     [](const QString& folder, const LevelStore& store) {
         QString backup;
         return SaveLevelFileKeepingBackup(QDir(folder).filePath(kLevelFileName), store, 1, backup);
     }},
    {"RecoveryCopy", "Levels.recovery.dat", false,
     [](const QString& folder, const LevelStore& store) {
         return WriteRecoveryFile(QDir(folder).filePath(LevelFileNames().recovery), store, {});
     }},
    {"LevelPicture", "level-001.png", false,
     [](const QString& folder, const LevelStore& store) {
         const std::vector<LevelPictureFailure> failures = WriteLevelPictures(
             store, 1, folder, 1,
             [](const LevelGrid&) { return QImage(4, 4, QImage::Format_RGB32); });
         return failures.empty() ? Result() : Result::Failure(failures.front().error);
     }},
    {"TiledWorld", kWorldFile, false,
     [](const QString& folder, const LevelStore& store) {
         return WriteTiledExport(store, {0, 1}, folder);
     }},
    {"TiledMap", "level-001.tmx", false,
     [](const QString& folder, const LevelStore& store) {
         return WriteTiledExport(store, {0, 1}, folder);
     }},
};

using PlaceCase = std::tuple<WrittenFile, FileNode>;

class FilePlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(FilePlaces, HoldingAFifoOrADeviceAreLeftAloneAndTheWriteRefused) {
    const auto& [file, node] = GetParam();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(file.fileName);
    if (!MakeFileNode(node, path)) {
        GTEST_SKIP() << "cannot be made here: a device node needs root";
    }
    const QStringList before = FolderInventory(folder.path());
    const Result written = file.write(folder.path(), *ResetStore());
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.Message().startsWith(path + ": not written: "))
        << written.Message().toStdString();
    const QString why = IsLink(node) && !file.userNamed
                            ? QStringLiteral(
                                  "a symbolic link, and a file that this program "
                                  "names itself is never written through one")
                            : RefusedKind(node);
    EXPECT_TRUE(written.Message().contains(why)) << written.Message().toStdString();
    const QStringList after = FolderInventory(folder.path());
    for (const QString& entry : before) {
        EXPECT_TRUE(after.contains(entry)) << entry.toStdString() << " was touched";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrittenFile, FilePlaces,
                         testing::Combine(testing::ValuesIn(kWrittenFiles),
                                          testing::Values(FileNode::Fifo, FileNode::LinkToAFifo,
                                                          FileNode::Device,
                                                          FileNode::LinkToADevice)),
                         [](const testing::TestParamInfo<PlaceCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "In" +
                                    FileNodeName(std::get<1>(info.param));
                         });

// A file named afresh with the time: a node that took the name it would get is passed over,
// left as it is, and the file goes to the next free name.
struct DatedCase {
    const char* name;
    // The series the file joins, in folder.
    std::function<DatedFiles(const QString& folder)> series;
    // Writes it; gives the name it went to.
    std::function<Result(const QString& folder, QString& name)> write;
};

void PrintTo(const DatedCase& c, std::ostream* os) {
    *os << c.name;
}

const DatedCase kDatedCases[] = {
    {"SetAsideCopy",
     [](const QString& folder) {
         return DatedFiles{folder, LevelFileNames().setAsidePrefix, ".dat", 100};
     },
     [](const QString& folder, QString& name) {
         return WriteSetAsideCopy(folder, *ResetStore(), {}, name);
     }},
    {"Backup", [](const QString& folder) { return LevelBackups(folder, LevelFileNames()); },
     [](const QString& folder, QString& name) {
         const QString levels = QDir(folder).filePath(kLevelFileName);
         if (!PutFileContents(levels, "the levels before")) {
             return Result::Failure("cannot put the level file");
         }
         QString backup;
         const Result saved = SaveLevelFileKeepingBackup(levels, *ResetStore(), 1, backup);
         name = QFileInfo(backup).fileName();
         return saved;
     }},
};

class DatedFilePlaces : public testing::TestWithParam<std::tuple<DatedCase, FileNode>> {};

TEST_P(DatedFilePlaces, PassOverANodeThatTookTheirName) {
    const auto& [dated, node] = GetParam();
    QTemporaryDir folder;
    const DatedFiles series = dated.series(folder.path());
    ASSERT_TRUE(QDir().mkpath(series.folder));
    // The name the file would get now (one a second later takes no name, and must still leave
    // the node alone).
    const QString first = series.FreeName();
    if (!MakeFileNode(node, QDir(series.folder).filePath(first))) {
        GTEST_SKIP() << "cannot be made here: a device node needs root";
    }
    const QStringList before = FolderInventory(series.folder);
    QString name;
    const Result written = dated.write(folder.path(), name);
    ASSERT_TRUE(written) << written.Message().toStdString();
    EXPECT_NE(name, first);
    EXPECT_TRUE(QFileInfo(QDir(series.folder).filePath(name)).isFile()) << name.toStdString();
    EXPECT_FALSE(QFileInfo(QDir(series.folder).filePath(name)).isSymLink());
    const QStringList after = FolderInventory(series.folder);
    for (const QString& entry : before) {
        EXPECT_TRUE(after.contains(entry)) << entry.toStdString() << " was touched";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDatedFile, DatedFilePlaces,
                         testing::Combine(testing::ValuesIn(kDatedCases),
                                          testing::Values(FileNode::Fifo, FileNode::LinkToAFifo,
                                                          FileNode::Device,
                                                          FileNode::LinkToADevice)),
                         [](const testing::TestParamInfo<std::tuple<DatedCase, FileNode>>& info) {
                             return std::string(std::get<0>(info.param).name) + "In" +
                                    FileNodeName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace LevelEditor
