/*
 * Writes a folder of Tiled files from the level store: the two tilesets with their pictures, then
 * the world, then one map for each level the header counts. The pictures are drawn from sprites
 * cut out of the built-in atlas. The first failure ends the export, and files written before it
 * stay in the folder. A separate function lists level maps numbered past the header's count.
 */
#include "exchange/TiledExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <utility>

#include "exchange/TiledMapping.h"
#include "exchange/TiledTilesetImages.h"
#include "exchange/TiledWorld.h"
#include "exchange/TmxLevelWriter.h"
#include "exchange/TsxTilesetWriter.h"
#include "files/AtomicFileWriter.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"

namespace LevelEditor {

namespace {

// A tileset's picture as PNG bytes, alpha kept (the sprites' masks); empty when it could not be
// encoded.
QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If saving fails, whatever reached the buffer is dropped, so an empty result is the sign of
    // failure that WriteTilesets looks for.
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

// The tilesets and their pictures, which every map refers to.
Result WriteTilesets(const QDir& folder) {
    PixelBitmap atlas;
    if (const Result loaded = LoadSpriteAtlas(atlas, kBuiltInAtlasPath); !loaded) {
        return loaded;
    }
    SpriteSet sprites;
    PrepareSprites(sprites, atlas.Canvas());
    // All four contents are made before the first file is written, but each is tested for
    // emptiness only when its turn comes.
    const std::pair<const char*, QByteArray> files[] = {
        {kTilesTilesetFile, WriteTilesTsx()},
        {kTilesImageFile, PngBytes(DrawTilesTilesetImage(sprites))},
        {kSpritesTilesetFile, WriteSpritesTsx()},
        {kSpritesImageFile, PngBytes(DrawSpritesTilesetImage(sprites))},
    };
    for (const auto& [name, bytes] : files) {
        if (bytes.isEmpty()) {
            return Result::Failure(folder.filePath(name) +
                                   ": the picture could not be encoded as PNG");
        }
        if (const Result written = WriteFileAtomically(folder.filePath(name), bytes); !written) {
            return written;
        }
    }
    return {};
}

}  // namespace

Result WriteTiledExport(const LevelStore& store, const LevelFileHeader& header,
                        const QString& folderPath) {
    const QDir folder(folderPath);
    if (const Result tilesets = WriteTilesets(folder); !tilesets) {
        return tilesets;
    }
    if (const Result world =
            WriteFileAtomically(folder.filePath(kWorldFile), WriteTiledWorld(header));
        !world) {
        return world;
    }
    for (int level = 0; level < StoredLevels(header.levelCount); ++level) {
        if (const Result map = WriteFileAtomically(folder.filePath(LevelMapFileName(level)),
                                                   WriteLevelTmx(store, level));
            !map) {
            return map;
        }
    }
    return {};
}

QStringList LeftoverLevelMaps(const QString& folder, const LevelFileHeader& header) {
    QStringList leftovers;
    for (const QString& name : QDir(folder).entryList({"level-*.tmx"}, QDir::Files, QDir::Name)) {
        // Levels count from 0 and file names from 1: after an export of three levels,
        // level-003.tmx is level 2 and is kept out of the list, while level-004.tmx is level 3 and
        // is listed.
        if (LevelOfMapFile(name) >= StoredLevels(header.levelCount)) {
            leftovers << name;
        }
    }
    return leftovers;
}

}  // namespace LevelEditor
