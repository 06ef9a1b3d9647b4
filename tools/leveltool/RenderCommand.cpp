/*
 * Draws levels, or the legend of tiles, into PNG pictures. RunRender loads the level file and then
 * the art, and passes both to the function for the kind of picture asked for, whose result is the
 * exit code. Each of these goes by the number of levels the file holds. One level and a folder of
 * levels share RequestedPicture, so minimap and scale mean the same for both; the sheet uses
 * neither.
 */
#include "RenderCommand.h"

#include <unistd.h>

#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "ToolPictures.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "render/LevelPicture.h"
#include "render/LevelPictureFiles.h"
#include "render/LevelSheet.h"
#include "render/TileLegend.h"

namespace LevelEditor {

namespace {

// One level's picture as the request asks for it: the whole level or its map, scaled.
QImage RequestedPicture(const RenderRequest& request, const Art& art, const LevelGrid& grid) {
    QImage picture;
    if (request.minimap) {
        PixelBitmap map;
        DrawLevelMapPicture(grid, map);
        // map is gone at the end of this block, so copy() gives the picture pixels of its own.
        picture = PictureImage(map).copy();
    } else {
        picture = art.maker->Draw(grid);
    }
    return ScaledPicture(picture, request.scale);
}

int RenderOneLevel(const RenderRequest& request, const LoadedLevelFile& file, const Art& art) {
    const int levels = StoredLevels(file.header.levelCount);
    // A file with no level refuses every number, since even 1 is above 0. The lower end is not
    // tested: level must be at least 1, as level - 1 is the index below.
    if (request.level > levels) {
        return ReportError(QString("%1: there is no level %2; the file holds %3")
                               .arg(Quoted(request.path, -1))
                               .arg(request.level)
                               .arg(Counted(levels, "level", "levels")));
    }
    return WritePng(RequestedPicture(request, art, file.store->cells[request.level - 1]),
                    request.output);
}

// "12/100 levels" on one line of a terminal, written over as pictures are done; nothing when
// standard error is not a terminal.
std::function<void(int, int)> ProgressLine() {
    // The empty function stands for no progress line; calling it would throw, so it has to be
    // tested before use.
    if (isatty(fileno(stderr)) == 0) {
        return {};
    }
    return [](int done, int total) {
        QTextStream(stderr) << '\r' << done << '/' << Counted(total, "level", "levels")
                            << (done == total ? "\n" : "") << Qt::flush;
    };
}

int RenderAllLevels(const RenderRequest& request, const LoadedLevelFile& file, const Art& art) {
    const int levels = StoredLevels(file.header.levelCount);
    // Asked before the folder is made, so a file without levels leaves nothing behind and still
    // counts as done.
    if (levels == 0) {
        QTextStream(stdout) << Quoted(request.path, -1)
                            << ": the file holds no level; nothing written\n";
        return kExitOk;
    }
    if (!QDir().mkpath(request.output)) {
        return ReportError(QString("%1: cannot make the folder").arg(Quoted(request.output, -1)));
    }
    // With more than one job this function can run several times at once. Each call has its own
    // picture and map but shares request and art, so a change here must not write to those.
    const std::vector<LevelPictureFailure> failures = WriteLevelPictures(
        *file.store, levels, request.output, request.jobs,
        [&](const LevelGrid& grid) { return RequestedPicture(request, art, grid); },
        ProgressLine());
    for (const LevelPictureFailure& failure : failures) {
        ReportError(QString("level %1: %2").arg(failure.level).arg(failure.error));
    }
    return failures.empty() ? kExitOk : kExitError;
}

int RenderSheet(const RenderRequest& request, const LoadedLevelFile& file, const Art& art) {
    const int levels = StoredLevels(file.header.levelCount);
    if (levels == 0) {
        QTextStream(stdout) << Quoted(request.path, -1)
                            << ": the file holds no level; nothing written\n";
        return kExitOk;
    }
    return WritePng(DrawLevelSheet(*file.store, levels, request.jobs, art.sprites), request.output);
}

}  // namespace

int RunRender(const RenderRequest& request) {
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(request.path, file); !loaded) {
        return ReportError(loaded.Message());
    }
    // For AllLevels the output is a folder and is not compared with the input; otherwise the
    // picture could overwrite the level file it is drawn from.
    if (request.what != RenderWhat::AllLevels) {
        if (const Result apart = OutputIsNoInput(request.output, {request.path}); !apart) {
            return ReportError(apart.Message());
        }
    }
    std::unique_ptr<Art> art;
    if (const Result loaded = LoadArt(art); !loaded) {
        return ReportError(loaded.Message());
    }
    switch (request.what) {
        case RenderWhat::OneLevel:
            return RenderOneLevel(request, file, *art);
        case RenderWhat::AllLevels:
            return RenderAllLevels(request, file, *art);
        case RenderWhat::Sheet:
            return RenderSheet(request, file, *art);
    }
    // Reached only by a value outside the enum. With no default above, a compiler that checks
    // switches can point out a kind without a case.
    return kExitError;
}

int RunLegend(const QString& output) {
    std::unique_ptr<Art> art;
    if (const Result loaded = LoadArt(art); !loaded) {
        return ReportError(loaded.Message());
    }
    return WritePng(DrawTileLegend(art->sprites), output);
}

}  // namespace LevelEditor
