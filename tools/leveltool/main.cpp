// leveltool: inspects, checks, converts and renders the editor's level files from the command
// line, with no display; reorders, copies, edits, compares and merges their levels (the pack).

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>
#include <QThread>
#include <cmath>
#include <memory>

#include "LevelToolCommands.h"
#include "PackCommandLine.h"
#include "RenderCommand.h"
#include "ThumbnailCommand.h"
#include "TiledCommands.h"
#include "ToolFiles.h"
#include "ToolOptions.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

// Turns one command line into one call of a Run function, whose return value becomes the exit
// code. main sets up the message handler and the application object, registers the options and
// parses; RunCommand then picks the command from the first positional argument. Before a command
// runs, UnwantedOption compares the options given with the table in TakesOption, so a misplaced
// option is an error and is not silently ignored. Commands with several option values have their
// own helpers, which check ranges and combinations first. The helpers pass problems up as text,
// and ReportError turns the text into the exit code.
const char* const kDescription =
    "Inspects, checks, converts and renders the level files of the level editor; reorders,\n"
    "copies, edits, compares and merges their levels.\n"
    "\n"
    "Commands:\n"
    "  info FILE                 magic number, level count, file size and, per level,\n"
    "                            the three counters beside the numbers found in its cells\n"
    "  check FILE [--rules R] [--no-design]\n"
    "                            exit 0: the editor loads the file and nothing is odd;\n"
    "                            1: it loads, but something is odd (one line per\n"
    "                            oddity and level: cells that share one are one line),\n"
    "                            or a level it saves has a design problem (no start\n"
    "                            mark or two, no doorway \"E\", a mark out of the\n"
    "                            cursor's reach, counters that disagree, and the rules\n"
    "                            of the rules file beside the file (levels.rules for\n"
    "                            Levels.dat, castle.rules for castle.bin, as the editor\n"
    "                            reads them) or of --rules R);\n"
    "                            2: the editor would refuse the file, or the rules\n"
    "                            file cannot be read\n"
    "  export FILE [-o OUT.json]\n"
    "                            the file as JSON text (standard output by default)\n"
    "  import IN.json -o FILE    the level file that the JSON text describes; exit 1 when\n"
    "                            it is written but check would call it odd (check's lines\n"
    "                            on standard error), 2 when the text is refused\n"
    "  render FILE --level N -o OUT.png [--scale S] [--minimap]\n"
    "                            a PNG picture of one level: 90 x 90 cells of 60 pixels\n"
    "                            (5400 x 5400), or with --minimap its 270 x 270 overview map\n"
    "  render FILE --all -o DIR [--jobs N] [--scale S] [--minimap]\n"
    "                            every level of the file, as DIR/level-001.png ..., drawn on\n"
    "                            all cores (or N at once); exit 2 names any that failed\n"
    "  render FILE --sheet -o OUT.png [--jobs N]\n"
    "                            every level drawn at 270 x 270 (3 pixels a cell), ten to\n"
    "                            a row, numbered\n"
    "  legend -o OUT.png         the tile codes with pictures, with the keys that write them,\n"
    "                            and the sprites\n"
    "  thumbnail -s SIZE FILE OUT.png\n"
    "                            the first level as a picture of at most SIZE x SIZE pixels\n"
    "                            (a file manager's thumbnail)\n"
    "  export-tmx FILE -o DIR    every level as a Tiled map: DIR/level-001.tmx ..., the world\n"
    "                            DIR/levels.world that shows them all, and the tilesets\n"
    "  import-tmx DIR/levels.world -o FILE\n"
    "                            the level file of a world and its maps, as export-tmx wrote\n"
    "                            them or Tiled saved them; exit 1 as for import, 2 when\n"
    "                            anything is refused (nothing is then written)\n"
    "  import-tmx MAP.tmx --into FILE --level N\n"
    "                            replaces level N of FILE by the map; every other byte of\n"
    "                            FILE stays as it was (a file of fewer levels grows to N,\n"
    "                            with reset levels between, as the editor's Save would)\n"
    "\n"
    "The pack (each changes FILE in place, or writes -o OUT, and says what it did):\n"
    "  copy-level FILE FROM TO   level FROM copied onto level TO (what TO held is gone)\n"
    "  move-level FILE FROM TO   level FROM moved to TO; the levels between shift by one\n"
    "  swap-levels FILE A B      levels A and B change places\n"
    "  insert-level FILE AT      a reset level at AT; AT and the levels after it shift down\n"
    "                            (refused when level 100 of a full file holds anything)\n"
    "  delete-level FILE AT      level AT goes; the levels after it shift up, and a reset\n"
    "                            level comes in at the end.\n"
    "                            A level goes with its counters; a level may be copied or\n"
    "                            moved past the file's last, and the level count grows\n"
    "  replace FILE --from X --to Y [--levels A-B] [--dry-run]\n"
    "                            X and Y: tile codes (S, or 0x53), enemy:K or bonus:K (K 0\n"
    "                            removes, and takes the counter down); prints the cells per\n"
    "                            level and the total; --dry-run writes nothing; exit 1 when\n"
    "                            a counter did not agree with the cells, or the new tile\n"
    "                            has no picture\n"
    "  diff A B [--picture OUT.png]\n"
    "                            what changed from A to B, level by level: cells that\n"
    "                            changed alike are one line, as check groups them; exit 0\n"
    "                            when they hold the same levels, 1 when they differ, 2 on\n"
    "                            trouble; --picture: each changed level before and after,\n"
    "                            changed cells framed\n"
    "  merge BASE OURS THEIRS [-o OUT] [--name NAME]\n"
    "                            three-way merge, cell by cell, into OURS (git's merge\n"
    "                            driver: %O %A %B --name %P); exit 1 lists every conflict\n"
    "                            (level, column, row, ours, theirs), where ours is kept,\n"
    "                            and writes the cells in conflict beside the file as\n"
    "                            NAME.conflicts (Levels.conflicts) for the editor;\n"
    "                            an empty BASE is a file of no level\n"
    "  list FILE                 every cell that is not reset, a run of equal cells in a\n"
    "                            row as one line (git's textconv; exit 0, and a file the\n"
    "                            editor refuses is a line that says why)\n"
    "  git-diff PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE\n"
    "                            diff as git's external diff command (exit 0, and a\n"
    "                            version the editor refuses is a line that says why)\n"
    "  git-diff PATH             as git calls it during a merge stopped on conflicts\n"
    "                            (git diff --ours, --theirs): the cells in conflict\n"
    "                            that still hold ours, from the conflicts file beside it\n"
    "\n"
    "The editor's recovery copy (Levels.recovery.dat, and the copies set aside as\n"
    "Levels.recovery.DATE_TIME.N.dat) holds all 100 levels, compressed, with the save count,\n"
    "the level shown and the cursor: info, check and export read it as the level file it\n"
    "holds, and say so; a damaged copy is refused, and check calls odd a save count, level\n"
    "or cursor the editor would not take. Copies that earlier editors wrote, a level file\n"
    "followed by a trailer, are read too, and check calls a damaged trailer odd.\n"
    "\n"
    "Levels are numbered 1 to 100, as the editor shows them. \"-\" as a file name means\n"
    "standard input or output; any other file read must be a regular file (a pipe comes\n"
    "in on standard input). Errors go to standard error, with exit code 2; an output\n"
    "file is written whole or not at all, and only over a regular file (or through a\n"
    "symbolic link to one), never over an input of the command; the files that\n"
    "export-tmx and render --all name in their folder are never written through a\n"
    "symbolic link. The name of a picture that render writes ends in .png (or is \"-\").\n"
    "\n"
    "Given text where a level file belongs, info, check, export and render say so; for\n"
    "the JSON form, they name the import command that makes a level file of it.";

// The commands that take each option (by its long name); every other command refuses it.
bool TakesOption(const QString& command, const QString& option) {
    // Built once, on the first call. The keys are the options' long names without dashes. A
    // command that appears in no list, such as info, takes no option at all, and thumbnail is
    // absent from "output" because its picture is a positional argument.
    static const QHash<QString, QStringList> takers{
        {"output",
         {"export", "import", "render", "legend", "export-tmx", "import-tmx", "copy-level",
          "move-level", "swap-levels", "insert-level", "delete-level", "replace", "merge"}},
        {"level", {"render", "import-tmx"}},
        {"into", {"import-tmx"}},
        {"scale", {"render"}},
        {"minimap", {"render"}},
        {"all", {"render"}},
        {"sheet", {"render"}},
        {"jobs", {"render"}},
        {"from", {"replace"}},
        {"to", {"replace"}},
        {"levels", {"replace"}},
        {"dry-run", {"replace"}},
        {"picture", {"diff"}},
        {"name", {"merge"}},
        {"size", {"thumbnail"}},
        {"rules", {"check"}},
        {"no-design", {"check"}},
    };
    // value() gives an empty list for a name that is not in the table, so an option registered in
    // main but forgotten here is refused for every command.
    return takers.value(option).contains(command);
}

// Says which options a command does not take; empty when it takes all it was given.
QString UnwantedOption(const QCommandLineParser& parser, const Options& options,
                       const QString& command) {
    // The table can only say that import-tmx takes -o, --into and --level, not which of them go
    // together, so the combinations are tested first. The text returned completes the callers'
    // sentence "X does not take ...", which is why it is a phrase and not a full message.
    const bool importsTmx = command == "import-tmx";
    if (importsTmx && parser.isSet(options.into) && parser.isSet(options.output)) {
        return "-o with --into (the map goes into the file --into names)";
    }
    // The form that reads a whole world never looks at --level, so without this test the number
    // would be dropped without a word.
    if (importsTmx && parser.isSet(options.level) && !parser.isSet(options.into)) {
        return "--level without --into";
    }
    // This list has to match the one main registers: an option left out here would be accepted by
    // every command and have no effect where it is not read. The first hit in this order is
    // reported, not the first one typed: info --jobs 2 --level 1 names --level.
    for (const QCommandLineOption* option :
         {&options.output, &options.level, &options.into, &options.scale, &options.minimap,
          &options.all, &options.sheet, &options.jobs, &options.from, &options.to, &options.levels,
          &options.dryRun, &options.picture, &options.name, &options.size, &options.rules,
          &options.noDesign}) {
        // The table is keyed by long names, so each option must list its long name last. With a
        // short name last, such as "o", the lookup would find nothing and the option would be
        // refused everywhere.
        const QString name = option->names().constLast();
        if (parser.isSet(*option) && !TakesOption(command, name)) {
            return "--" + name;
        }
    }
    // Callers test for the empty string to learn that nothing was refused.
    return {};
}

// What to draw: exactly one of --level N, --all and --sheet.
bool ReadRenderWhat(const QCommandLineParser& parser, const Options& options,
                    RenderRequest& request, QString& error) {
    // The three flags are added up as 0 or 1: --level 3 --all gives 2 and no choice gives 0, and
    // both are refused. Only a sum of 1 goes on, so the branches below need not consider two
    // choices at once.
    const int chosen = int(parser.isSet(options.level)) + int(parser.isSet(options.all)) +
                       int(parser.isSet(options.sheet));
    if (chosen != 1 || !parser.isSet(options.output)) {
        error = "render needs one of --level N, --all and --sheet, and -o";
        return false;
    }
    // The --level branch does not set request.what, so the request must come in with it already at
    // OneLevel; the --jobs test further down depends on that too.
    if (parser.isSet(options.all)) {
        request.what = RenderWhat::AllLevels;
    } else if (parser.isSet(options.sheet)) {
        request.what = RenderWhat::Sheet;
        // UnwantedOption lets both through, since render takes them in its other forms; a sheet
        // has a fixed size per level.
        if (parser.isSet(options.scale) || parser.isSet(options.minimap)) {
            error = "render --sheet takes neither --scale nor --minimap";
            return false;
        }
    } else {
        // toInt clears ok for text that is not a whole number or does not fit an int. "0" does
        // parse, so the range test is needed as well. The level stays numbered from 1 in the
        // request.
        bool ok = false;
        request.level = parser.value(options.level).toInt(&ok);
        if (!ok || request.level < 1 || request.level > kLevelCount) {
            error = QString("--level %1: expected a level from 1 to %2")
                        .arg(parser.value(options.level))
                        .arg(kLevelCount);
            return false;
        }
    }
    // Has to come after the branches above, because it reads the choice they stored in
    // request.what.
    if (parser.isSet(options.jobs) && request.what == RenderWhat::OneLevel) {
        error = "--jobs goes with --all or --sheet";
        return false;
    }
    return true;
}

// Fills everything in the request but its path, which the caller sets. On false, error holds the
// message and the request may be half filled, so it must not be rendered. An option that was not
// given leaves the request's own initial value in place, except for the job count, which gets a
// default here.
bool ReadRenderOptions(const QCommandLineParser& parser, const Options& options,
                       RenderRequest& request, QString& error) {
    if (!ReadRenderWhat(parser, options, request, error)) {
        return false;
    }
    // --all writes into a folder; the others write one picture.
    if (request.what == RenderWhat::AllLevels && parser.value(options.output) == "-") {
        // "-" stands for standard output, one stream that cannot take the many named files of
        // --all.
        error = "render --all writes a folder of pictures: give -o a folder, not -";
        return false;
    }
    if (request.what != RenderWhat::AllLevels) {
        // An empty answer means the name will do. The test is left out for --all, where -o names a
        // folder and not a picture.
        error = PngOutputProblem(parser.value(options.output));
        if (!error.isEmpty()) {
            return false;
        }
    }
    // Shared by --scale and --jobs below. Each conversion overwrites it before it is read, so a
    // result from one cannot leak into the other.
    bool ok = false;
    if (parser.isSet(options.scale)) {
        request.scale = parser.value(options.scale).toDouble(&ok);
        if (!ok || !std::isfinite(request.scale) || request.scale <= 0.0 || request.scale > 1.0) {
            error = QString("--scale %1: expected a number greater than 0 and at most 1")
                        .arg(parser.value(options.scale));
            return false;
        }
    }
    // The default is one job per core; Qt answers 1 when it cannot tell the number. It is also set
    // for a single level, where ReadRenderWhat has already refused an explicit --jobs.
    request.jobs = QThread::idealThreadCount();
    if (parser.isSet(options.jobs)) {
        request.jobs = parser.value(options.jobs).toInt(&ok);
        // Only the lower bound is checked here: 0 and negative numbers are refused, while a number
        // above the core count is passed on as given.
        if (!ok || request.jobs < 1) {
            error = QString("--jobs %1: expected a number of at least 1")
                        .arg(parser.value(options.jobs));
            return false;
        }
    }
    request.output = parser.value(options.output);
    // For a sheet this is false by now, since ReadRenderWhat refuses --minimap with --sheet.
    request.minimap = parser.isSet(options.minimap);
    return true;
}

// import-tmx WORLD -o FILE, or import-tmx MAP --into FILE --level N.
int RunImportTmxCommand(const QCommandLineParser& parser, const Options& options,
                        const QString& path) {
    // --into alone decides between the two forms. RunCommand has already called UnwantedOption, so
    // here -o never comes with --into, nor --level without it, and neither case is tested again.
    if (!parser.isSet(options.into)) {
        if (!parser.isSet(options.output)) {
            return ReportError(
                "import-tmx needs -o FILE (from a world), or --into FILE --level N (one map)");
        }
        return RunImportTmx(path, parser.value(options.output));
    }
    if (!parser.isSet(options.level)) {
        return ReportError("import-tmx --into needs --level N, the level the map replaces");
    }
    // The upper limit is kLevelCount, not the number of levels the file holds now: a level past
    // the file's last one is allowed, and the file then grows to reach it.
    bool ok = false;
    const int level = parser.value(options.level).toInt(&ok);
    if (!ok || level < 1 || level > kLevelCount) {
        return ReportError(QString("--level %1: expected a level from 1 to %2")
                               .arg(parser.value(options.level))
                               .arg(kLevelCount));
    }
    return RunImportTmxInto(path, parser.value(options.into), level);
}

// thumbnail -s SIZE FILE OUT.png.
int RunThumbnailCommand(const QCommandLineParser& parser, const Options& options,
                        const QStringList& arguments) {
    // RunCommand sends thumbnail here before it reaches its own option check, so the check has to
    // be made here.
    if (const QString unwanted = UnwantedOption(parser, options, "thumbnail");
        !unwanted.isEmpty()) {
        return ReportError(QString("thumbnail does not take %1").arg(unwanted));
    }
    // The command's own name is counted, so 3 means the name, the level file and the picture.
    if (arguments.size() != 3 || !parser.isSet(options.size)) {
        return ReportError("thumbnail needs -s SIZE, the level file and the picture OUT.png");
    }
    bool ok = false;
    // The size is the longest side in pixels, and only values below 1 or text that is not a whole
    // number are refused here.
    const int size = parser.value(options.size).toInt(&ok);
    if (!ok || size < 1) {
        return ReportError(QString("-s %1: expected a number of pixels of at least 1")
                               .arg(parser.value(options.size)));
    }
    return RunThumbnail(arguments[1], arguments[2], size);
}

// Picks the command in two stages. thumbnail, the pack commands and legend come first because they
// do not all take exactly one file, which is what the count test in the middle demands; a command
// with another number of operands must be placed above that test. What comes after it can rely on
// one command name and one path. On every route the option check comes before the command runs, so
// a refused option means that nothing was read or written.
int RunCommand(const QCommandLineParser& parser, const Options& options) {
    const QStringList arguments = parser.positionalArguments();
    // The emptiness test must stay to the left of arguments[0]: indexing an empty list is out of
    // bounds, and with no command given the list is empty.
    if (!arguments.isEmpty() && arguments[0] == "thumbnail") {
        return RunThumbnailCommand(parser, options, arguments);
    }
    if (!arguments.isEmpty() && IsPackCommand(arguments[0])) {
        if (const QString unwanted = UnwantedOption(parser, options, arguments[0]);
            !unwanted.isEmpty()) {
            return ReportError(QString("%1 does not take %2").arg(arguments[0], unwanted));
        }
        // The operands are not counted here; the whole list is handed on, with the command's name
        // still at index 0.
        return RunPackCommand(parser, options, arguments);
    }
    // legend reads no level file, so its name stands alone and the count is 1.
    if (arguments.size() == 1 && arguments[0] == "legend") {
        if (const QString unwanted = UnwantedOption(parser, options, "legend");
            !unwanted.isEmpty()) {
            return ReportError(QString("legend does not take %1").arg(unwanted));
        }
        if (!parser.isSet(options.output)) {
            return ReportError("legend needs -o OUT.png");
        }
        return RunLegend(parser.value(options.output));
    }
    // No argument at all gets a message of its own, as there is no command to name. With "info
    // a.dat b.dat" the count is 3, and the message says that info takes exactly one file.
    if (arguments.size() != 2) {
        return ReportError(arguments.isEmpty()
                               ? QString("no command given; see leveltool --help")
                               : QString("%1 takes exactly one file; see leveltool --help")
                                     .arg(arguments.constFirst()));
    }
    // References into the local list, valid until this function returns; the list must not be
    // changed while they are in use.
    const QString& command = arguments[0];
    const QString& path = arguments[1];
    if (const QString unwanted = UnwantedOption(parser, options, command); !unwanted.isEmpty()) {
        return ReportError(QString("%1 does not take %2").arg(command, unwanted));
    }
    if (command == "info") {
        return RunInfo(path);
    }
    if (command == "check") {
        // The switch is turned round here: the first member is true when the design checks are
        // wanted, so a plain check runs them and --no-design leaves them out.
        const DesignChoice design{!parser.isSet(options.noDesign), parser.value(options.rules)};
        return RunCheck(path, design);
    }
    if (command == "export") {
        // Without -o the JSON goes to standard output, for which "-" is the name. The commands
        // below that write level files or folders have no such default and insist on -o.
        return RunExport(path, parser.isSet(options.output) ? parser.value(options.output) : "-");
    }
    if (command == "import") {
        if (!parser.isSet(options.output)) {
            return ReportError("import needs -o FILE for the level file it writes");
        }
        return RunImport(path, parser.value(options.output));
    }
    if (command == "export-tmx") {
        if (!parser.isSet(options.output)) {
            return ReportError("export-tmx needs -o DIR for the folder of the maps");
        }
        return RunExportTmx(path, parser.value(options.output));
    }
    if (command == "import-tmx") {
        return RunImportTmxCommand(parser, options, path);
    }
    if (command == "render") {
        RenderRequest request;
        // Set here because ReadRenderOptions sees only the options, not the positional arguments.
        request.path = path;
        QString error;
        if (!ReadRenderOptions(parser, options, request, error)) {
            return ReportError(error);
        }
        return RunRender(request);
    }
    // Reached only when the name matched nothing above, so a new command of one file needs its
    // branch before this line as well as its options in the table of TakesOption.
    return ReportError(QString("unknown command \"%1\"; see leveltool --help").arg(command));
}

}  // namespace

namespace {

// The handler that was in place before KeepQtNoiseOff. It is a global because Qt calls a message
// handler as a plain function, with no way to pass it any data. main sets it once, at startup.
QtMessageHandler qtHandler = nullptr;

// Qt's platform plugin for drawing text wants a runtime folder (XDG_RUNTIME_DIR), which a shell
// without a desktop session lacks; it warns of that at every run and then does without. The
// warning is about nothing leveltool does, so it is kept off the terminal; every other message
// of Qt still goes there.
void KeepQtNoiseOff(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Compares only the fixed start of the message, as the rest names the folder Qt falls back to.
    // Other complaints about the same variable, such as wrong permissions, do not start this way
    // and are still shown.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    // The pointer is null until main has stored the value that qInstallMessageHandler returns, and
    // the new handler is already active by then. Passing type and context on lets Qt format the
    // message as usual.
    if (qtHandler != nullptr) {
        qtHandler(type, context, message);
    }
}

}  // namespace

// Whether the command draws text (a sheet's numbers, the legend, the labels of a diff's
// picture): QPainter draws text only with a QGuiApplication, which the offscreen platform gives
// without a display.
bool DrawsText(int argc, char* argv[]) {
    // Reads the raw arguments because the answer decides which application object to create, and
    // the parser runs only after that. Index 0 is the program's name. A word is matched wherever
    // it stands, so a file called "legend" also gives true; the only effect is the larger
    // application object.
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        // The parser takes an option's value either as the next argument or after an equals sign,
        // so --picture needs both tests. --sheet has no value and needs one.
        if (argument == "legend" || argument == "--sheet" || argument == "--picture" ||
            argument.startsWith("--picture=")) {
            return true;
        }
    }
    return false;
}

// The order of the steps matters: the platform variable, then the message handler, then the
// application object, then the parser, which takes its arguments from that object.
int main(int argc, char* argv[]) {
    // QGuiApplication picks its platform plugin while it is constructed, so the variable has to be
    // set before that. A platform the user has chosen is left alone; an unset variable and an
    // empty one count the same.
    if (DrawsText(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Installed before the application object exists, so that messages from its construction
    // already pass through the filter.
    qtHandler = qInstallMessageHandler(KeepQtNoiseOff);
    // Commands that draw no text get the plain QCoreApplication, which loads no platform plugin.
    // Both kinds fit the base pointer, whose destructor is virtual. Qt keeps a reference to argc,
    // so it must outlive the object, as main's own parameter does.
    const std::unique_ptr<QCoreApplication> app =
        DrawsText(argc, argv) ? std::make_unique<QGuiApplication>(argc, argv)
                              : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("leveltool");
    QCoreApplication::setApplicationVersion("1.0");

    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    // Both are kept for the isSet tests below, since parse() only records them and does not act on
    // them.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options options;
    parser.addOptions({options.output, options.level, options.into, options.scale, options.minimap,
                       options.all, options.sheet, options.jobs, options.from, options.to,
                       options.levels, options.dryRun, options.picture, options.name, options.size,
                       options.rules, options.noDesign});
    // These entries only shape the help text. The parser does not enforce their number, which is
    // why RunCommand and the commands count the arguments themselves.
    parser.addPositionalArgument("command", "One of the commands above.");
    parser.addPositionalArgument("file", "The level file (for import: the JSON text).");
    parser.addPositionalArgument("operands", "What else the command takes.", "[operands...]");

    // parse() reports failure to the caller, where process() would print its own message and exit
    // with 1. Here 1 already has a meaning for commands such as diff and check (the files differ,
    // something is odd), so a mistyped option has to go through ReportError.
    if (!parser.parse(QCoreApplication::arguments())) {
        return ReportError(parser.errorText());
    }
    // showHelp and showVersion end the process and do not return. As both are tested before
    // RunCommand, --help and --version work without a command, and --help wins when both are
    // given.
    if (parser.isSet(help)) {
        parser.showHelp(kExitOk);
    }
    if (parser.isSet(version)) {
        parser.showVersion();
    }
    return RunCommand(parser, options);
}
