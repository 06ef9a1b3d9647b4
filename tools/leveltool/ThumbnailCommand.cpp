#include "ThumbnailCommand.h"

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "ToolPictures.h"
#include "render/LevelThumbnail.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

int RunThumbnail(const QString& path, const QString& output, int size) {
    if (const QString problem = PngOutputProblem(output); !problem.isEmpty()) {
        return ReportError(problem);
    }
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(path, file); !loaded) {
        return ReportError(loaded.Message());
    }
    if (const Result apart = OutputIsNoInput(output, {path}); !apart) {
        return ReportError(apart.Message());
    }
    // The atlas and its sprites only: a thumbnail needs nothing else of what render draws with.
    PixelBitmap atlas;
    if (const Result loaded = LoadSpriteAtlas(atlas); !loaded) {
        return ReportError(loaded.Message());
    }
    SpriteSet sprites;
    PrepareSprites(sprites, atlas.Canvas());
    return WritePng(DrawLevelThumbnail(file.store->cells[0], sprites, size), output);
}

}  // namespace LevelEditor
