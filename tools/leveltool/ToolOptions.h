/*
 * Keeps leveltool's command-line options in one struct, so that the same objects can be registered
 * with a QCommandLineParser and later used to ask it what was given. An option with a value name
 * as its last argument takes a value; one without is a plain switch. None carries a default value,
 * so the parser returns an empty string for one left out, and the defaults named in the help texts
 * are the command's to apply. Values arrive as text: ranges such as 1 to 100 are not checked here.
 */
#pragma once

#include <QCommandLineOption>

namespace LevelEditor {

// The options of leveltool's commands; each command takes only its own (see main.cpp).
struct Options {
    // Two names for one option: -o x and --output x give the same value.
    QCommandLineOption output{{"o", "output"}, "Write to <file>.", "file"};
    QCommandLineOption level{"level",
                             "render: the level to draw, 1 to 100; import-tmx --into: the "
                             "level to replace.",
                             "N"};
    QCommandLineOption into{"into", "import-tmx: the level file in which the map replaces a level.",
                            "file"};
    // The example follows from a level's full side of 5400 pixels: 5400 x 0.25 = 1350.
    QCommandLineOption scale{"scale",
                             "render: a factor in (0, 1] by which the picture is made smaller, "
                             "with smoothing; 0.25 gives 1350 x 1350 for a level. Default 1.",
                             "S"};
    QCommandLineOption minimap{"minimap",
                               "render: the level's overview map (3 pixels per cell) instead "
                               "of the whole level."};
    QCommandLineOption all{"all", "render: every level of the file, into the folder -o names."};
    QCommandLineOption sheet{"sheet", "render: a sheet of every level of the file."};
    QCommandLineOption jobs{"jobs",
                            "render --all and --sheet: how many pictures to draw at once; "
                            "default: one for each core.",
                            "N"};
    QCommandLineOption from{
        "from", "replace: what to find: a tile code (S, or 0x53), enemy:K or bonus:K.", "X"};
    QCommandLineOption to{"to",
                          "replace: what it becomes: a tile code, enemy:K or bonus:K (K 0 "
                          "removes).",
                          "Y"};
    // Apart from --level: QCommandLineParser matches whole names, so neither is taken as a short
    // form of the other.
    QCommandLineOption levels{"levels",
                              "replace: the levels to change, A-B or one level N; default: "
                              "every level of the file.",
                              "A-B"};
    QCommandLineOption dryRun{"dry-run", "replace: count what would change; write nothing."};
    QCommandLineOption picture{"picture",
                               "diff: a PNG picture of each changed level before and after, "
                               "changed cells framed.",
                               "file"};
    // A size of 9000 thus asks for the same picture as 5400.
    QCommandLineOption size{{"s", "size"},
                            "thumbnail: the largest side of the picture, in pixels (above 5400, "
                            "5400: the whole level at full size).",
                            "SIZE"};
    QCommandLineOption rules{"rules",
                             "check: the designer's rules file; default: levels.rules beside "
                             "the file, when there is one.",
                             "file"};
    QCommandLineOption noDesign{"no-design", "check: no design checks, only the file's own."};
    QCommandLineOption name{"name",
                            "merge: how the listing names the file (git's %P); default: OURS or "
                            "the output.",
                            "name"};
};

}  // namespace LevelEditor
