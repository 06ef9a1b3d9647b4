/*
 * Loads the built-in art that levels are drawn with, and writes finished pictures out as PNG.
 */
#include "ToolPictures.h"

#include <QByteArray>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "files/MessageText.h"
#include "render/SpriteAtlas.h"

namespace LevelEditor {

Result LoadArt(std::unique_ptr<Art>& art) {
    art = std::make_unique<Art>();
    // On failure art is not null but its maker is, so callers must go by the Result.
    if (const Result loaded = LoadSpriteAtlas(art->atlas, kBuiltInAtlasPath); !loaded) {
        return loaded;
    }
    PrepareSprites(art->sprites, art->atlas.Canvas());
    art->maker = std::make_unique<LevelPictureMaker>(art->sprites);
    return {};
}

int WritePng(const QImage& picture, const QString& output) {
    const QByteArray png = EncodePng(picture);
    // Empty means the encoding failed; returning before WriteOutput leaves an existing file as it
    // was.
    if (png.isEmpty()) {
        return ReportError(
            QString("%1: the picture could not be encoded as PNG").arg(Quoted(output, -1)));
    }
    if (const Result written = WriteOutput(output, png); !written) {
        return ReportError(written.Message());
    }
    return kExitOk;
}

}  // namespace LevelEditor
