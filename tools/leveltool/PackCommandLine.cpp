/*
 * Turns the words of a pack command into a request and starts the command. RunPackCommand checks
 * the number of operands against a table before any operand is read by index, and the functions it
 * calls rely on that. Level numbers, ranges and replace terms are then parsed into the request,
 * and the first that does not fit ends the run through ReportError. These checks need no level
 * file, so a level accepted here can still be refused later for a file that holds fewer.
 */
#include "PackCommandLine.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>

#include "LevelToolCommands.h"
#include "PackCommands.h"
#include "VersionCommands.h"
#include "files/MessageText.h"
#include "level/GameRules.h"

namespace LevelEditor {

namespace {

// IsPackCommand accepts a name as soon as it is in the table of these. A new command also needs
// its own branch in RunPackCommand, or it falls through to the level operations, where an unknown
// name means Delete.
struct PackCommand {
    const char* name;
    const char* operands;  // as the refusal of a wrong number names them
    int fewest;            // operands after the command
    int most;
};

// git calls an external diff with seven operands, with nine for a renamed file, and with the
// path alone for a file whose merge stopped on conflicts.
constexpr PackCommand kPackCommands[] = {
    {"copy-level", "FILE FROM TO", 3, 3},
    {"move-level", "FILE FROM TO", 3, 3},
    {"swap-levels", "FILE A B", 3, 3},
    {"insert-level", "FILE AT", 2, 2},
    {"delete-level", "FILE AT", 2, 2},
    {"replace", "FILE", 1, 1},
    {"diff", "A B", 2, 2},
    {"merge", "BASE OURS THEIRS", 3, 3},
    {"list", "FILE", 1, 1},
    {"git-diff", "PATH [OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE] (as git gives them)",
     1, 9},
};

const PackCommand* FindPackCommand(const QString& name) {
    const auto found =
        std::find_if(std::begin(kPackCommands), std::end(kPackCommands),
                     [&](const PackCommand& command) { return name == command.name; });
    return found == std::end(kPackCommands) ? nullptr : found;
}

// Reads a level as the user counts them, from 1. level is overwritten even when the text is
// refused (toInt gives 0 for text that is no number), so use it only after true.
bool ReadLevelOperand(const QString& operand, const QString& text, int& level, QString& error) {
    bool ok = false;
    level = text.toInt(&ok);
    if (ok && level >= 1 && level <= kLevelCount) {
        return true;
    }
    error =
        QString("%1 %2: expected a level from 1 to %3").arg(operand, Quoted(text)).arg(kLevelCount);
    return false;
}

int RunLevelOperationCommand(const QCommandLineParser& parser, const Options& options,
                             const QStringList& arguments) {
    const QString& command = arguments[0];
    LevelOperationRequest request;
    request.path = arguments[1];
    request.output = parser.isSet(options.output) ? parser.value(options.output) : request.path;
    // Delete is whatever the four names before it leave over, which holds only while
    // RunPackCommand sends no other command here.
    request.operation = command == "copy-level"     ? LevelOperation::Copy
                        : command == "move-level"   ? LevelOperation::Move
                        : command == "swap-levels"  ? LevelOperation::Swap
                        : command == "insert-level" ? LevelOperation::Insert
                                                    : LevelOperation::Delete;
    // The count includes the command: "move-level FILE 3 7" has four arguments and reads 3 as FROM
    // and 7 as TO, while "insert-level FILE 3" has three and reads 3 as AT.
    const bool twoLevels = arguments.size() == 4;
    const QString firstName = twoLevels ? (command == "swap-levels" ? "A" : "FROM") : "AT";
    const QString secondName = command == "swap-levels" ? "B" : "TO";
    QString error;
    // With one level there is no arguments[3]; testing twoLevels first keeps it from being read,
    // and request.second keeps its default.
    if (!ReadLevelOperand(firstName, arguments[2], request.first, error) ||
        (twoLevels && !ReadLevelOperand(secondName, arguments[3], request.second, error))) {
        return ReportError(QString("%1: %2").arg(command, error));
    }
    return RunLevelOperation(request);
}

// --levels A-B or N, within 1 to 100.
bool ReadLevelRange(const QString& text, ReplaceRequest& request, QString& error) {
    // At most three digits a number, so toInt cannot overflow. An open range such as "5-" does not
    // match.
    static const QRegularExpression range("^([0-9]{1,3})(?:-([0-9]{1,3}))?$");
    const QRegularExpressionMatch match = range.match(text);
    if (match.hasMatch()) {
        request.firstLevel = match.captured(1).toInt();
        request.lastLevel =
            match.captured(2).isEmpty() ? request.firstLevel : match.captured(2).toInt();
        // "7" has become 7 to 7 by now. "0-5" and "9-4" match the pattern but fail here. A first
        // level of 0 must not get through, because RunReplace takes it to mean every level of the
        // file.
        if (request.firstLevel >= 1 && request.firstLevel <= request.lastLevel &&
            request.lastLevel <= kLevelCount) {
            return true;
        }
    }
    error = QString(
                "--levels %1: expected A-B, levels from 1 to %2 with A not after B, or one "
                "level N")
                .arg(Quoted(text))
                .arg(kLevelCount);
    return false;
}

bool ReadReplaceTerms(const QCommandLineParser& parser, const Options& options,
                      ReplaceRequest& request, QString& error) {
    if (!parser.isSet(options.from) || !parser.isSet(options.to)) {
        error = "replace needs --from X and --to Y";
        return false;
    }
    for (auto [option, term] :
         {std::pair{&options.from, &request.from}, std::pair{&options.to, &request.to}}) {
        const QString text = parser.value(*option);
        if (const Result parsed = ParseReplaceTerm(text, *term); !parsed) {
            error = parsed.About(QString("--%1 %2").arg(option->names().constFirst(), Quoted(text)))
                        .Message();
            return false;
        }
    }
    // Needs both terms parsed, so it follows the loop: each can be right alone and still not fit
    // the other.
    if (const Result fits = CheckReplacement(request.from, request.to); !fits) {
        error = fits.Message();
        return false;
    }
    return true;
}

// Reads --levels only when it is given; otherwise firstLevel stays 0, which selects every level of
// the file.
int RunReplaceCommand(const QCommandLineParser& parser, const Options& options,
                      const QStringList& arguments) {
    ReplaceRequest request;
    request.path = arguments[1];
    request.output = parser.isSet(options.output) ? parser.value(options.output) : request.path;
    request.dryRun = parser.isSet(options.dryRun);
    QString error;
    if (request.dryRun && parser.isSet(options.output)) {
        return ReportError("replace --dry-run writes nothing; it takes no -o");
    }
    if (!ReadReplaceTerms(parser, options, request, error) ||
        (parser.isSet(options.levels) &&
         !ReadLevelRange(parser.value(options.levels), request, error))) {
        return ReportError(error);
    }
    return RunReplace(request);
}

}  // namespace

bool IsPackCommand(const QString& command) {
    return FindPackCommand(command) != nullptr;
}

int RunPackCommand(const QCommandLineParser& parser, const Options& options,
                   const QStringList& arguments) {
    // The pointer is used without a test for nullptr, so callers must have asked IsPackCommand
    // about this name first.
    const PackCommand* command = FindPackCommand(arguments.constFirst());
    const auto operands = static_cast<int>(arguments.size() - 1);
    // The table can state only a range, 1 to 9, but git-diff takes three exact counts; this turns
    // away those between, such as 2 or 8.
    const bool gitDiffCount = operands == 1 || operands == 7 || operands == 9;
    if (operands < command->fewest || operands > command->most ||
        (arguments.constFirst() == "git-diff" && !gitDiffCount)) {
        return ReportError(
            QString("%1 takes %2; see leveltool --help").arg(command->name, command->operands));
    }
    const QString& name = arguments[0];
    if (name == "replace") {
        return RunReplaceCommand(parser, options, arguments);
    }
    if (name == "diff") {
        return RunDiff(arguments[1], arguments[2], parser.value(options.picture));
    }
    if (name == "merge") {
        const QString output =
            parser.isSet(options.output) ? parser.value(options.output) : arguments[2];
        return RunMerge(arguments[1], arguments[2], arguments[3], output,
                        parser.value(options.name));
    }
    if (name == "list") {
        return RunList(arguments[1]);
    }
    if (name == "git-diff") {
        // PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE [NEW-PATH MESSAGE], or PATH
        if (operands == 1) {
            return RunUnmergedDiff(arguments[1]);
        }
        // arguments[2] and arguments[5] are OLD-FILE and NEW-FILE. With nine operands NEW-PATH,
        // arguments[8], is handed on in place of PATH.
        return RunGitDiff(operands == 9 ? arguments[8] : arguments[1], arguments[2], arguments[5]);
    }
    return RunLevelOperationCommand(parser, options, arguments);
}

}  // namespace LevelEditor
