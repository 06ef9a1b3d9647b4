/*
 * Turns the program's arguments into an EditorStart, which tells the caller to run, print or
 * refuse; nothing here prints or ends the program. ReadEditorCommandLine lets Qt's parser split
 * the arguments, answers help and version, and hands a single folder or path to the helpers above
 * it, which look at the disk to choose between running and refusing. EnterWorkFolder and
 * OpenableLevelFile are separate steps for a start that is to run. Relative paths are made
 * absolute while the arguments are read, so the reading must come before EnterWorkFolder changes
 * the folder they are relative to.
 */
#include "app/EditorCommandLine.h"

#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <memory>

#include "files/MessageText.h"
#include "level/LevelFile.h"
#include "level/LevelStore.h"

namespace LevelEditor {

namespace {

// Qt puts this text between the usage line and the list of options. The columns are aligned by
// hand. Nothing ties the list of keys to the code that acts on them, so a chord changed in ChordOf
// has to be changed here as well.
const char* const kDescription =
    "Edits the 100 levels of 90 x 90 tiles of a 2D platformer, which the game reads from one\n"
    "file, \"Levels.dat\". The editor works on one level file: it reads and writes it and\n"
    "keeps its copy of unsaved work and the backups of saved files beside it, named after it.\n"
    "Given a level file (how a file manager or the desktop menu opens one, e.g.\n"
    "castle.bin), the editor works on that file in its folder and loads it at start, unless\n"
    "unsaved work of it comes back from its copy; the window's title names it. Otherwise it\n"
    "works on \"Levels.dat\" of the working folder, the one given with --folder, or the folder\n"
    "the path names, and loads nothing until \"Загрузить\". It ends with exit code 0, or 2\n"
    "when the command line is refused or the file given is no level file it can load.\n"
    "\n"
    "Keys are the editor's commands; those marked * repeat while held, after the keyboard's\n"
    "repeat delay (the desktop's, or keyboard/repeatDelay in milliseconds in\n"
    "~/.config/LevelEditor/editor.conf), at every tick (25 ms).\n"
    "Letters follow the keyboard's layout (on a Russian layout, the key in the place of the\n"
    "Latin letter); digits are those of the main row.\n"
    "\n"
    "Keys:\n"
    "  Escape                   close the editor (nothing is saved)\n"
    "  Left, Right, Up, Down    move the cursor one cell (columns 8 to 81, rows 7 to 82) *\n"
    "  S / D                    tile \"S\" (brick) / \"s\" (cracked brick) *\n"
    "  1 / 2 / 3                tile \"0\" (dark wall) / \"6\" (crimson light) / \"G\" (blue\n"
    "                           arrow) *\n"
    "  6 / 7                    tile \"a\" / \"d\" (wall signs) *\n"
    "  E                        tile \"E\" (doorway) *\n"
    "  T / R                    next / previous of \"12345RTYUIOAFVK\" *\n"
    "  U / Y                    next / previous of \"789\" *\n"
    "  O / I                    next / previous of \"BLCZXNMm\" *\n"
    "  L / K                    next / previous of \"qwertyu\" *\n"
    "  G                        baby (start) mark on / off\n"
    "  P                        platform on / off (at most 200 per level)\n"
    "  Q                        bonus on / off (at most 200 per level)\n"
    "  W                        enemy on / off\n"
    "  Shift+arrow              move the cursor and select the rectangle from where the\n"
    "                           selection began *\n"
    "  Ctrl+A                   select the whole level\n"
    "  Ctrl+M                   select the cursor's code, as far as it is connected\n"
    "  Ctrl+F                   select every cell with the cursor's code\n"
    "  Ctrl+Shift+A             end the selection\n"
    "  Delete                   reset the selected cells (or the cursor's): brick, no marks\n"
    "  Ctrl+C / Ctrl+X          copy the selection (or the cursor's cell) / copy and reset it\n"
    "  Ctrl+V                   paste with the region's top-left cell at the cursor\n"
    "  Ctrl+Shift+V             paste where the region was copied from\n"
    "  Page Up / Page Down      previous / next level *\n"
    "  Ctrl+Page Up / Down      ten levels back / on *\n"
    "  Ctrl+H                   hide / show the overview map\n"
    "  Ctrl+Z / Ctrl+Shift+Z    undo the last step / redo the last undone step *\n"
    "  Ctrl+Shift+O             list the copies set aside and the backups of the folder; the\n"
    "                           one chosen comes back as unsaved work";

// The section of the help after the options (help2man makes it the manual page's FILES).
const char* const kFiles =
    "\n"
    "Files:\n"
    "  Levels.dat               the levels: \"Загрузить\" reads it, \"Сохранить\" writes it\n"
    "  Levels.recovery.dat      the copy of unsaved work, offered at the next start\n"
    "  Levels.recovery.lock     held while an editor keeps that copy\n"
    "  Levels.backup/           the last ten files that a Save replaced\n"
    "  Levels.conflicts         the cells a merge left in conflict, decided in the editor\n"
    "  levels.rules             the designer's own design rules\n"
    "                           Beside another level file, these are named after it:\n"
    "                           castle.bin has castle.recovery.dat, castle.recovery.lock,\n"
    "                           castle.backup/, castle.conflicts and castle.rules.\n"
    "  Sound/TavStep.wav, Sound/TavClick.wav\n"
    "                           the sounds, from the working folder, else beside the\n"
    "                           program, else from share/level-editor/Sound of the\n"
    "                           installation\n";

// The file stays empty, which stands for Levels.dat of the folder, so whether that file exists is
// not looked at here.
EditorStart RunIn(const QString& folder) {
    return {EditorStart::Action::Run, QDir::cleanPath(folder), {}, {}};
}

// Folder and file are both absolute, so the file is still found after the working folder has
// changed. Started in /home/maps, the argument old/../castle.bin gives the folder /home/maps and
// the file /home/maps/castle.bin. A link is kept under its own name, not its target's, so the
// folder is the one the link lies in.
EditorStart RunOn(const QFileInfo& file) {
    return {EditorStart::Action::Run,
            QDir::cleanPath(file.absolutePath()),
            QDir::cleanPath(file.absoluteFilePath()),
            {}};
}

// The reason and the pointer to the help become one line, which is why a closing full stop has to
// go: "Unknown option 'x'." turns into "Unknown option 'x'; see level-editor --help". Reasons
// written in this file are given without the full stop.
EditorStart Refusal(QString why) {
    // Qt's own messages end in a full stop.
    if (why.endsWith(QLatin1Char('.'))) {
        why.chop(1);
    }
    return {EditorStart::Action::Refuse, {}, {}, why + QStringLiteral("; see level-editor --help")};
}

// What a path leads to: a folder to work in, or a file to work on (in its folder).
EditorStart FolderOrFileOfPath(const QString& path) {
    // QFileInfo follows links for isDir, so a link to a folder is worked in like the folder
    // itself.
    const QFileInfo info(path);
    if (info.isDir()) {
        return RunIn(info.absoluteFilePath());
    }
    // exists() is false for a link whose target is gone. Asking isSymLink() too lets such a link
    // count as a file, so that "no such file or folder" is said only of a path with nothing at it.
    if (info.exists() || info.isSymLink()) {
        return RunOn(info);
    }
    return Refusal(QString("%1: no such file or folder").arg(Quoted(path, -1)));
}

// Unlike a bare path, --folder accepts nothing but a folder: a level file given with it is refused
// as "not a folder" and not opened.
EditorStart FolderNamed(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return RunIn(info.absoluteFilePath());
    }
    return Refusal(QString("--folder %1: %2")
                       .arg(Quoted(path, -1), info.exists() ? "not a folder" : "no such folder"));
}

}  // namespace

// The order of the checks decides what wins. A line that cannot be parsed is refused even if it
// also has --help; after that help comes before version, and both come before the checks of the
// paths, so "--help a b" prints the help and does not complain about two paths.
EditorStart ReadEditorCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    // Not Qt's help option, which offers --help-all with Qt's own options: the editor takes none.
    const QCommandLineOption help({"h", "help"}, "Displays this help.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption folder("folder", "Work in <folder>: its Levels.dat is edited.",
                                    "folder");
    parser.addOption(folder);
    parser.addPositionalArgument(
        "path", "A folder to work in (its Levels.dat), or a level file to work on.", "[path]");
    // parse() only reports, while process() would print messages and end the program by itself.
    // For that reason the version option, though Qt's own, has to be answered by hand below. The
    // first argument is skipped as the program's name.
    if (!parser.parse(arguments)) {
        return Refusal(parser.errorText());
    }
    if (parser.isSet(help)) {
        // Qt names the program by how it was called, or without an application object not at
        // all: the help names it as installed.
        QString text = parser.helpText();
        // Only what stands before " [options]" is replaced: "Usage: ./build/level-editor [options]
        // [path]" becomes "Usage: level-editor [options] [path]", and the rest of Qt's text stays.
        text.replace(0, text.indexOf(QStringLiteral(" [options]")),
                     QStringLiteral("Usage: ") + kEditorProgramName);
        return {EditorStart::Action::Print, {}, {}, text + kFiles};
    }
    if (parser.isSet(version)) {
        return {EditorStart::Action::Print, {}, {}, kEditorProgramName + QStringLiteral(" 1.0\n")};
    }
    const QStringList paths = parser.positionalArguments();
    // isSet() is asked, not whether the value is empty, so an empty --folder still conflicts with
    // a path and, given alone, is refused as no such folder.
    if (parser.isSet(folder) && !paths.isEmpty()) {
        return Refusal("give --folder or a path, not both");
    }
    if (paths.size() > 1) {
        return Refusal(QString("one folder or file, not %1").arg(paths.size()));
    }
    if (parser.isSet(folder)) {
        // If --folder is given more than once, value() returns the last one.
        return FolderNamed(parser.value(folder));
    }
    // A default EditorStart means Run with folder and file both empty: the working folder stays as
    // it is, and its Levels.dat is the file.
    return paths.isEmpty() ? EditorStart{} : FolderOrFileOfPath(paths.constFirst());
}

// This changes the folder of the whole process, so every relative path used afterwards is resolved
// in the new one. chdir fails on an empty name, so an EditorStart whose folder is empty must not
// be passed on to here.
Result EnterWorkFolder(const QString& folder) {
    if (::chdir(QFile::encodeName(folder).constData()) != 0) {
        return Result::Failure(
            QString("%1: cannot work in this folder: %2")
                .arg(Quoted(folder, -1), QString::fromLocal8Bit(std::strerror(errno))));
    }
    return {};
}

// The levels read are thrown away on return; only the verdict counts, and the levels being edited
// are not touched. Refused is the one outcome that fails, so a file loaded with another outcome
// can be opened. The store is on the heap because 19 MB would overflow a usual 8 MB stack.
Result OpenableLevelFile(const QString& path) {
    // Read as a Load reads it, into a store of its own: 19 MB, for a moment, once.
    const auto store = std::make_unique<LevelStore>();
    if (const LoadResult loaded = LoadLevelFile(path, *store);
        loaded.outcome == LoadOutcome::Refused) {
        return Result::Failure(loaded.problem);
    }
    return {};
}

}  // namespace LevelEditor
