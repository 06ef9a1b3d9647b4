/*
 * Gives ReadWholeFile one kind of path per case and checks both outcomes of the read. A case's
 * make builds its path in a temporary folder that lasts for the test body, and the read then gets
 * a buffer that already holds "before". A null refusal selects the branch that expects an empty
 * message and the file's bytes; otherwise the message must contain the refusal and the buffer must
 * be untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "files/WholeFile.h"

using namespace LevelEditor;

namespace {

// The refusal text of OneByteOverTheLimit spells this number and the next one out (1001 and 1000),
// so it changes together with the limit.
constexpr qint64 kLimit = 1000;

// Each case makes something at a path in a fresh folder; ReadWholeFile either gives its bytes or
// refuses it with the path and the reason, and never blocks.
struct WholeFileCase {
    const char* name;
    std::function<QString(const QTemporaryDir& folder)> make;  // gives the path to read
    QByteArray expected;                                       // when it is read
    // Null for a case that is read. It is matched as a part of the message, because the folder's
    // path in front of it differs from run to run.
    const char* refusal;                                       // when it is refused
};

// GoogleTest finds this overload by the argument's type and shows the case by name instead of
// dumping the bytes of the struct.
void PrintTo(const WholeFileCase& c, std::ostream* os) {
    *os << c.name;
}

// The file is flushed and closed when QFile goes out of scope, so the bytes are in place before
// the path is read.
QString FileOf(const QTemporaryDir& folder, const QByteArray& bytes) {
    const QString path = folder.filePath("file.txt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

QString LinkTo(const QTemporaryDir& folder, const QString& target) {
    const QString path = folder.filePath("link.tsx");
    EXPECT_TRUE(QFile::link(target, path));
    return path;
}

const WholeFileCase kCases[] = {
    {"RegularFile", [](const auto& d) { return FileOf(d, "<map/>"); }, "<map/>", nullptr},
    {"EmptyFile", [](const auto& d) { return FileOf(d, ""); }, "", nullptr},
    {"ExactlyTheLimit", [](const auto& d) { return FileOf(d, QByteArray(kLimit, 'x')); },
     QByteArray(kLimit, 'x'), nullptr},
    {"LinkToARegularFile", [](const auto& d) { return LinkTo(d, FileOf(d, "tsx")); }, "tsx",
     nullptr},
    {"OneByteOverTheLimit", [](const auto& d) { return FileOf(d, QByteArray(kLimit + 1, 'x')); },
     "", "file.txt: 1001 bytes, more than the 1000 read from such a file"},
    {"Missing", [](const auto& d) { return d.filePath("missing.tmx"); }, "",
     "missing.tmx: cannot open: No such file or directory"},
    {"Folder", [](const auto& d) { return d.path(); }, "",
     ": not a regular file but a folder; only regular files are read"},
    {"Fifo",
     [](const auto& d) {
         const QString path = d.filePath("fifo.tsx");
         // A plain blocking open of a FIFO for reading waits for a writer, and there is none here:
         // a read that did so would hang the test, not fail it.
         EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     },
     "", "fifo.tsx: not a regular file but a FIFO; only regular files are read"},
    {"EndlessDevice", [](const auto&) { return QString("/dev/zero"); }, "",
     "/dev/zero: not a regular file but a character device; only regular files are read"},
    {"LinkToADevice", [](const auto& d) { return LinkTo(d, "/dev/zero"); }, "",
     "link.tsx: not a regular file but a character device; only regular files are read"},
    {"NameWithAnEscape", [](const auto& d) { return d.filePath("\x1b[31m.tmx"); }, "",
     "/\\u001b[31m.tmx: cannot open: No such file or directory"},
};

class WholeFile : public testing::TestWithParam<WholeFileCase> {};

TEST_P(WholeFile, IsReadOnlyWhenARegularFileWithinTheLimit) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = GetParam().make(folder);
    // A value that no case expects, so that a buffer left alone can be told from one that was
    // emptied.
    QByteArray bytes = "before";
    const Result read = ReadWholeFile(path, bytes, kLimit);
    if (GetParam().refusal == nullptr) {
        ASSERT_EQ(read.Message(), "");
        EXPECT_EQ(bytes, GetParam().expected);
    } else {
        EXPECT_TRUE(read.Message().contains(GetParam().refusal)) << read.Message().toStdString();
        EXPECT_FALSE(read.Message().contains('\x1b')) << read.Message().toStdString();
        EXPECT_EQ(bytes, "before");
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, WholeFile, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
