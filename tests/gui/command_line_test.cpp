/*
 * Checks how the editor's arguments become a start decision, which files it agrees to open, and
 * how it changes its working folder. The argument and file checks are tables: a data slot lists
 * rows, and the test of the same name fetches one row, calls the function and compares the
 * outcome. Relative paths in the arguments resolve against the process's current folder, which is
 * shared state, so it is switched before each row and put back afterwards.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/EditorCommandLine.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

// Lets the test tables carry the action as a column value. The macro has to stand outside every
// namespace and before the first use of the type in a table.
Q_DECLARE_METATYPE(EditorStart::Action)

namespace {

using Action = EditorStart::Action;

}  // namespace

// The editor's command line, in a folder that holds "Top.dat", "levels/Levels.dat" and
// "levels/Other.dat", made the working folder for the time of each test.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pathsLeadToTheirFolder_data();
    void pathsLeadToTheirFolder();
    void onlyALevelFileCanBeOpened_data();
    void onlyALevelFileCanBeOpened();
    void helpNamesTheFolderOptionTheKeysAndTheFiles();
    void aFolderThatCannotBeEnteredIsNamed();

private:
    // Replaced for each table row as well as each plain test, since QtTest runs init and cleanup
    // around every row. Destroying it deletes the folder with whatever the test wrote there.
    std::unique_ptr<QTemporaryDir> root_;
    QString previousCurrent_;
};

void CommandLineTest::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    QVERIFY(QDir(root_->path()).mkdir("levels"));
    for (const char* name : {"levels/Levels.dat", "levels/Other.dat", "Top.dat"}) {
        // The file is closed at the end of each pass and stays at 0 bytes; the command line rows
        // need only its name to exist.
        QFile file(root_->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Has to be read before the switch below, or cleanup would return to the temporary folder
    // instead of leaving it.
    previousCurrent_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root_->path()));
}

void CommandLineTest::cleanup() {
    // Leave the folder before deleting it: some systems refuse to remove a current folder, and
    // others would leave the process in one that no longer exists.
    QDir::setCurrent(previousCurrent_);
    root_.reset();
}

// QtTest calls this once, before init runs for the first row, so root_ holds no folder yet. The
// rows therefore give relative names, which the test joins to the root.
void CommandLineTest::pathsLeadToTheirFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("folder");  // under the test's root; empty: the working folder stays
    QTest::addColumn<QString>("file");    // under the test's root; empty: "Levels.dat" of folder
    QTest::addColumn<QString>("saying");  // part of the text, for a refusal or a print

    QTest::newRow("nothing") << QStringList{} << Action::Run << ""
                             << ""
                             << "";
    QTest::newRow("--folder DIR") << QStringList{"--folder", "levels"} << Action::Run << "levels"
                                  << ""
                                  << "";
    // The trailing slash is typed here but not expected back: the folder must come out in its
    // cleaned form.
    QTest::newRow("--folder=DIR") << QStringList{"--folder=levels/"} << Action::Run << "levels"
                                  << ""
                                  << "";
    QTest::newRow("a folder") << QStringList{"levels"} << Action::Run << "levels"
                              << ""
                              << "";
    // Naming the file reports both the file and its folder, even when it has the default name.
    QTest::newRow("the level file") << QStringList{"levels/Levels.dat"} << Action::Run << "levels"
                                    << "levels/Levels.dat"
                                    << "";
    QTest::newRow("a file of another name")
        << QStringList{"levels/Other.dat"} << Action::Run << "levels"
        << "levels/Other.dat"
        << "";
    // The expected "." is joined to the root and cleaned, which leaves the root itself.
    QTest::newRow("a file in the working folder") << QStringList{"Top.dat"} << Action::Run << "."
                                                  << "Top.dat"
                                                  << "";
    QTest::newRow("--version") << QStringList{"--version"} << Action::Print << ""
                               << ""
                               << "level-editor 1.0";
    QTest::newRow("--folder naming a file")
        << QStringList{"--folder", "levels/Levels.dat"} << Action::Refuse << ""
        << ""
        << "--folder levels/Levels.dat: not a folder; see level-editor --help";
    QTest::newRow("--folder naming nothing")
        << QStringList{"--folder", "gone"} << Action::Refuse << ""
        << ""
        << "--folder gone: no such folder";
    QTest::newRow("a path to nothing") << QStringList{"gone/Levels.dat"} << Action::Refuse << ""
                                       << ""
                                       << "gone/Levels.dat: no such file or folder";
    QTest::newRow("--folder and a path")
        << QStringList{"--folder", "levels", "levels"} << Action::Refuse << ""
        << ""
        << "not both";
    // Both paths exist, so it is their number alone that gets them refused.
    QTest::newRow("two paths") << QStringList{"levels", "levels/Levels.dat"} << Action::Refuse << ""
                               << ""
                               << "one folder or file, not 2";
    QTest::newRow("--folder without a folder") << QStringList{"--folder"} << Action::Refuse << ""
                                               << ""
                                               << "Missing value after '--folder'";
    // The message gives the option without its dashes. The valid folder after it does not rescue
    // the command line.
    QTest::newRow("an unknown option") << QStringList{"--levels", "levels"} << Action::Refuse << ""
                                       << ""
                                       << "Unknown option 'levels'; see level-editor --help";
    // After a single dash, Qt's parser takes the letters as separate short options, hence the
    // plural in the message.
    QTest::newRow("Qt's own option")
        << QStringList{"-platform", "offscreen"} << Action::Refuse << ""
        << ""
        << "Unknown options";
}

void CommandLineTest::pathsLeadToTheirFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, saying);

    // The first element is the program's name and must not count as a path: the row with two paths
    // passes three elements and is told "not 2".
    const EditorStart start =
        ReadEditorCommandLine(QStringList{"/usr/bin/level-editor"} + arguments);

    QCOMPARE(start.action, action);
    const QString expected = folder.isEmpty()
                                 ? QString()
                                 : QDir::cleanPath(QDir(root_->path()).absoluteFilePath(folder));
    QCOMPARE(start.folder, expected);
    QCOMPARE(start.file, file.isEmpty()
                             ? QString()
                             : QDir::cleanPath(QDir(root_->path()).absoluteFilePath(file)));
    QVERIFY2(start.text.contains(saying), qPrintable(start.text));
    if (action == Action::Refuse) {
        QVERIFY2(!start.text.contains('\n'), "a refusal is one line");
    }
}

void CommandLineTest::helpNamesTheFolderOptionTheKeysAndTheFiles() {
    // The program is called by another name here, yet the usage line below must still say
    // level-editor.
    const EditorStart start = ReadEditorCommandLine({"./build/editor", "--help"});

    QCOMPARE(start.action, Action::Print);
    QVERIFY2(start.text.startsWith("Usage: level-editor [options] [path]\n"),
             qPrintable(start.text));
    for (const char* part : {"--folder <folder>", "\nKeys:\n", "Ctrl+Shift+O", "\nFiles:\n",
                             "Levels.recovery.dat", "exit code 0", "loads it at start",
                             "castle.recovery.dat", "castle.backup/", "castle.rules"}) {
        QVERIFY2(start.text.contains(part), part);
    }
}

// A file the editor is opened with must be one "Загрузить" would load; otherwise the reason names
// it, and nothing is made beside it.
void CommandLineTest::onlyALevelFileCanBeOpened_data() {
    QTest::addColumn<QString>("path");      // under the test's root
    QTest::addColumn<QByteArray>("bytes");  // what the file holds; not made when empty
    QTest::addColumn<QString>("refusal");   // part of the refusal; empty: the file can be opened

    // The header of a level file as Save writes it (magic number 222) with a level count of 0.
    const QByteArray header("\xde\0\0\0\0\0\0\0", 8);
    // Eight bytes are the whole file: a count of 0 calls for no level data after the header.
    QTest::newRow("a level file of no level") << "castle.bin" << header << "";
    // Uses the empty file init made.
    QTest::newRow("an empty file") << "Top.dat" << QByteArray() << "0 bytes, too short";
    // Bytes 4 to 7 are "le n", which read as a little-endian count give 1847616876, so the count
    // is what the refusal names.
    QTest::newRow("a text file") << "notes.txt" << QByteArray("castle notes, not levels\n")
                                 << "level count";
    // The header promises 2 levels but only two bytes follow it. The explicit length of 10 keeps
    // the zero bytes, at which a plain C string would end.
    QTest::newRow("cut short") << "cut.bin" << QByteArray("\xde\0\0\0\2\0\0\0xx", 10)
                               << "10 bytes, where a file of 2 levels has";
    QTest::newRow("a folder") << "levels" << QByteArray() << "levels";
    QTest::newRow("nothing there") << "gone.bin" << QByteArray() << "gone.bin";
}

void CommandLineTest::onlyALevelFileCanBeOpened() {
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    // The block closes the file, so its bytes are written out before the check reads it.
    if (!bytes.isEmpty()) {
        QFile file(root_->filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Listed after the row's own file is made, so a difference at the end can only come from the
    // check.
    const QStringList before =
        QDir(root_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Result openable = OpenableLevelFile(root_->filePath(path));

    QCOMPARE(openable.Ok(), refusal.isEmpty());
    QVERIFY2(openable.Message().contains(refusal), qPrintable(openable.Message()));
    if (!refusal.isEmpty()) {
        QVERIFY2(openable.Message().contains(path), qPrintable(openable.Message()));
    }
    QCOMPARE(QDir(root_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void CommandLineTest::aFolderThatCannotBeEnteredIsNamed() {
    const QString gone = root_->filePath("gone");
    const Result entered = EnterWorkFolder(gone);
    QVERIFY(!entered);
    QVERIFY2(entered.Message().contains("/gone: cannot work in this folder: No such file"),
             qPrintable(entered.Message()));
    // The failed call must leave the process where init put it. The canonical path is compared
    // because the system reports the current folder with symbolic links resolved, and the
    // temporary folder may lie behind one.
    QCOMPARE(QDir::currentPath(), QDir(root_->path()).canonicalPath());

    QVERIFY(EnterWorkFolder(root_->filePath("levels")));
    QCOMPARE(QDir::currentPath(), QDir(root_->filePath("levels")).canonicalPath());
}

GUI_QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
