// leveltool: inspects, checks, converts and renders the editor's level files from the command
// line, with no display.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cmath>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

const char* const kDescription =
    "Inspects, checks, converts and renders the level files of the level editor.\n"
    "\n"
    "Commands:\n"
    "  info FILE                 magic number, level count, file size and, per level,\n"
    "                            the three counters beside the numbers found in its cells\n"
    "  check FILE                exit 0: the editor loads the file and nothing is odd;\n"
    "                            1: it loads, but something is odd (one line per\n"
    "                            oddity and level: cells that share one are one line);\n"
    "                            2: the editor would refuse the file\n"
    "  export FILE [-o OUT.json] the file as JSON text (standard output by default)\n"
    "  import IN.json -o FILE    the level file that the JSON text describes; exit 1 when\n"
    "                            it is written but check would call it odd (check's lines\n"
    "                            on standard error), 2 when the text is refused\n"
    "  render FILE --level N -o OUT.png [--scale S] [--minimap]\n"
    "                            a PNG picture of one level: 90 x 90 cells of 60 pixels\n"
    "                            (5400 x 5400), or with --minimap its 270 x 270 overview map\n"
    "\n"
    "The editor's recovery copy (Levels.recovery.dat) is a level file of all 100 levels\n"
    "followed by a trailer with the save count and a checksum: info and check say so, and\n"
    "check calls a damaged trailer odd.\n"
    "\n"
    "Levels are numbered 1 to 100, as the editor shows them. \"-\" as a file name means\n"
    "standard input or output. Errors go to standard error, with exit code 2; an output\n"
    "file is written whole or not at all. The name of a picture that render writes ends\n"
    "in .png (or is \"-\").\n"
    "\n"
    "Given text where a level file belongs, info, check, export and render say so; for\n"
    "the JSON form, they name the import command that makes a level file of it.";

struct Options {
    QCommandLineOption output{{"o", "output"}, "Write to <file>.", "file"};
    QCommandLineOption level{"level", "render: the level to draw, 1 to 100.", "N"};
    QCommandLineOption scale{"scale",
                             "render: a factor in (0, 1] by which the picture is made smaller, "
                             "with smoothing; 0.25 gives 1350 x 1350 for a level. Default 1.",
                             "S"};
    QCommandLineOption minimap{"minimap",
                               "render: the level's overview map (3 pixels per cell) instead "
                               "of the whole level."};
};

// Says which options a command does not take; empty when it takes all it was given.
QString UnwantedOption(const QCommandLineParser& parser, const Options& options,
                       const QString& command) {
    const bool renders = command == "render";
    const bool writes = renders || command == "export" || command == "import";
    if (!writes && parser.isSet(options.output)) {
        return "--output";
    }
    for (const QCommandLineOption* option : {&options.level, &options.scale, &options.minimap}) {
        if (!renders && parser.isSet(*option)) {
            return "--" + option->names().constFirst();
        }
    }
    return {};
}

bool ReadRenderOptions(const QCommandLineParser& parser, const Options& options,
                       RenderRequest& request, QString& error) {
    if (!parser.isSet(options.level) || !parser.isSet(options.output)) {
        error = "render needs --level N and -o OUT.png";
        return false;
    }
    error = PngOutputProblem(parser.value(options.output));
    if (!error.isEmpty()) {
        return false;
    }
    bool ok = false;
    request.level = parser.value(options.level).toInt(&ok);
    if (!ok || request.level < 1 || request.level > kLevelCount) {
        error = QString("--level %1: expected a level from 1 to %2")
                    .arg(parser.value(options.level))
                    .arg(kLevelCount);
        return false;
    }
    if (parser.isSet(options.scale)) {
        request.scale = parser.value(options.scale).toDouble(&ok);
        if (!ok || !std::isfinite(request.scale) || request.scale <= 0.0 || request.scale > 1.0) {
            error = QString("--scale %1: expected a number greater than 0 and at most 1")
                        .arg(parser.value(options.scale));
            return false;
        }
    }
    request.output = parser.value(options.output);
    request.minimap = parser.isSet(options.minimap);
    return true;
}

int RunCommand(const QCommandLineParser& parser, const Options& options) {
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        return ReportError(arguments.isEmpty()
                               ? QString("no command given; see leveltool --help")
                               : QString("%1 takes exactly one file; see leveltool --help")
                                     .arg(arguments.constFirst()));
    }
    const QString& command = arguments[0];
    const QString& path = arguments[1];
    if (const QString unwanted = UnwantedOption(parser, options, command); !unwanted.isEmpty()) {
        return ReportError(QString("%1 does not take %2").arg(command, unwanted));
    }
    if (command == "info") {
        return RunInfo(path);
    }
    if (command == "check") {
        return RunCheck(path);
    }
    if (command == "export") {
        return RunExport(path, parser.isSet(options.output) ? parser.value(options.output) : "-");
    }
    if (command == "import") {
        if (!parser.isSet(options.output)) {
            return ReportError("import needs -o FILE for the level file it writes");
        }
        return RunImport(path, parser.value(options.output));
    }
    if (command == "render") {
        RenderRequest request;
        request.path = path;
        QString error;
        if (!ReadRenderOptions(parser, options, request, error)) {
            return ReportError(error);
        }
        return RunRender(request);
    }
    return ReportError(QString("unknown command \"%1\"; see leveltool --help").arg(command));
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("leveltool");
    QCoreApplication::setApplicationVersion("1.0");

    QCommandLineParser parser;
    parser.setApplicationDescription(kDescription);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options options;
    parser.addOptions({options.output, options.level, options.scale, options.minimap});
    parser.addPositionalArgument("command", "info, check, export, import or render.");
    parser.addPositionalArgument("file", "The level file (for import: the JSON text).");

    if (!parser.parse(QCoreApplication::arguments())) {
        return ReportError(parser.errorText());
    }
    if (parser.isSet(help)) {
        parser.showHelp(kExitOk);
    }
    if (parser.isSet(version)) {
        parser.showVersion();
    }
    return RunCommand(parser, options);
}
