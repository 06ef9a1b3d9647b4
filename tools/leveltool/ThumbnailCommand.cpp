#include "ThumbnailCommand.h"

#include <cstdint>
#include <memory>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "ToolPictures.h"
#include "files/MessageText.h"
#include "level/ByteView.h"
#include "level/FirstLevel.h"
#include "level/LevelCodec.h"
#include "render/LevelThumbnail.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

namespace {

// Level 1 of a file as the editor's Load puts it in the store (reset when the file holds no
// level), decoded alone: a thumbnailer runs for every file a folder shows, and decoding all
// 100 levels into a store of 19 MB would take most of its time.
std::unique_ptr<LevelGrid[]> FirstLevel(const LoadedLevelFile& file) {
    auto grid = std::make_unique<LevelGrid[]>(1);
    DecodeFirstLevel(BytesOf(file.bytes), file.header, grid[0]);
    return grid;
}

}  // namespace

int RunThumbnail(const QString& path, const QString& output, int size) {
    if (!IsPngOutput(output)) {
        return ReportError(Quoted(output, -1) +
                           ": thumbnail writes PNG only; give a name that ends in .png (or - for "
                           "standard output)");
    }
    LoadedLevelFile file;
    if (const Result loaded = ReadFirstLevelFrom(path, file); !loaded) {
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
    return WritePng(DrawLevelThumbnail(FirstLevel(file)[0], sprites, size), output);
}

}  // namespace LevelEditor
