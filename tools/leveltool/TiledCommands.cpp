#include "TiledCommands.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "level/AtomicFileWriter.h"
#include "level/LevelFile.h"
#include "level/LevelFileFormat.h"
#include "level/TiledMapping.h"
#include "level/TiledWorld.h"
#include "level/TmxLevelReader.h"
#include "level/TmxLevelWriter.h"
#include "level/TmxMap.h"
#include "level/TsxTilesetWriter.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"
#include "render/TiledTilesetImages.h"

namespace LevelEditor {

namespace {

// A tileset's picture as PNG bytes, alpha kept (the sprites' masks); empty when it could not be
// encoded.
QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

// The tilesets and their pictures, which every map refers to.
bool WriteTilesets(const QDir& folder, QString& error) {
    PixelBitmap atlas;
    if (!LoadSpriteAtlas(atlas, kBuiltInAtlasPath, &error)) {
        return false;
    }
    SpriteSet sprites;
    PrepareSprites(sprites, atlas.Canvas());
    const std::pair<const char*, QByteArray> files[] = {
        {kTilesTilesetFile, WriteTilesTsx()},
        {kTilesImageFile, PngBytes(DrawTilesTilesetImage(sprites))},
        {kSpritesTilesetFile, WriteSpritesTsx()},
        {kSpritesImageFile, PngBytes(DrawSpritesTilesetImage(sprites))},
    };
    for (const auto& [name, bytes] : files) {
        if (bytes.isEmpty()) {
            error = folder.filePath(name) + ": the picture could not be encoded as PNG";
            return false;
        }
        if (!WriteFileAtomically(folder.filePath(name), bytes, &error)) {
            return false;
        }
    }
    return true;
}

// External tilesets by their clean path: the maps of a world share them, and each is read and
// parsed once.
using TilesetsByPath = std::map<QString, TmxTileset>;

// Reads a map and the external tilesets it names (relative to the map; those read before are
// taken from known), and fills level of store from it. Errors begin with the file they are about.
bool ReadLevelMap(const QString& mapPath, TilesetsByPath& known, LevelStore& store, int level,
                  QString& error) {
    QByteArray text;
    if (!ReadWholeFile(mapPath, text, error)) {
        return false;
    }
    TmxMap map;
    if (QString problem = ParseTmxMap(text, map); !problem.isEmpty()) {
        error = mapPath + ": " + problem;
        return false;
    }
    std::vector<TmxTileset> tilesets;
    const QDir mapFolder = QFileInfo(mapPath).dir();
    for (const TmxTilesetReference& reference : map.tilesets) {
        if (reference.source.isEmpty()) {
            tilesets.push_back(reference.embedded);
            continue;
        }
        const QString tsxPath = QDir::cleanPath(mapFolder.filePath(reference.source));
        auto found = known.find(tsxPath);
        if (found == known.end()) {
            QByteArray tsx;
            TmxTileset tileset;
            if (!ReadWholeFile(tsxPath, tsx, error)) {
                error =
                    QString("%1: line %2: tileset: %3").arg(mapPath).arg(reference.line).arg(error);
                return false;
            }
            if (QString problem = ParseTsxTileset(tsx, tileset); !problem.isEmpty()) {
                error = tsxPath + ": " + problem;
                return false;
            }
            found = known.emplace(tsxPath, std::move(tileset)).first;
        }
        tilesets.push_back(found->second);
    }
    if (QString problem = ReadLevelFromTmx(map, tilesets, store, level); !problem.isEmpty()) {
        error = mapPath + ": " + problem;
        return false;
    }
    return true;
}

}  // namespace

int RunExportTmx(const QString& path, const QString& folderPath) {
    LoadedLevelFile file;
    QString error;
    if (!LoadLevelFileFrom(path, file, error)) {
        return ReportError(error);
    }
    if (!QDir().mkpath(folderPath)) {
        return ReportError(QString("%1: cannot make the folder").arg(folderPath));
    }
    const QDir folder(folderPath);
    if (!WriteTilesets(folder, error) ||
        !WriteFileAtomically(folder.filePath(kWorldFile), WriteTiledWorld(file.header), &error)) {
        return ReportError(error);
    }
    for (int level = 0; level < StoredLevels(file.header.levelCount); ++level) {
        if (!WriteFileAtomically(folder.filePath(LevelMapFileName(level)),
                                 WriteLevelTmx(*file.store, level), &error)) {
            return ReportError(error);
        }
    }
    return kExitOk;
}

int RunImportTmx(const QString& worldPath, const QString& output) {
    if (QFileInfo(worldPath).suffix().compare("tmx", Qt::CaseInsensitive) == 0) {
        return ReportError(QString("%1 is one level's map; it goes into a level file with "
                                   "import-tmx %1 --into FILE --level N, and -o takes a world")
                               .arg(worldPath));
    }
    QByteArray text;
    QString error;
    if (!ReadWholeFile(worldPath, text, error)) {
        return ReportError(error);
    }
    LevelFileHeader header;
    QStringList maps;
    if (QString problem = ReadTiledWorld(text, header, maps); !problem.isEmpty()) {
        return ReportError(worldPath + ": " + problem);
    }
    auto store = std::make_unique<LevelStore>();
    ResetLevelStore(*store);
    const QDir worldFolder = QFileInfo(worldPath).dir();
    TilesetsByPath tilesets;
    for (int level = 0; level < maps.size(); ++level) {
        const QString mapPath = QDir::cleanPath(worldFolder.filePath(maps[level]));
        if (!ReadLevelMap(mapPath, tilesets, *store, level, error)) {
            return ReportError(error);
        }
    }
    QByteArray data(static_cast<qsizetype>(EncodedLevelFileSize(header.levelCount)),
                    Qt::Uninitialized);
    EncodeLevelFileInto(*store, header.levelCount, BytesOf(data), header.magic);
    store.reset();  // the check of the written file decodes a store of its own
    return WriteImportedLevelFile(output, data);
}

int RunImportTmxInto(const QString& mapPath, const QString& into, int level) {
    LoadedLevelFile file;
    QString error;
    if (!LoadLevelFileFrom(into, file, error)) {
        return ReportError(error);
    }
    const int levels = StoredLevels(file.header.levelCount);
    if (level < 1 || level > levels) {
        const QString held = levels == 0   ? QString("no level")
                             : levels == 1 ? QString("level 1 only")
                                           : QString("levels 1 to %1").arg(levels);
        return ReportError(
            QString("--level %1: %2 holds %3; import-tmx --into replaces one level it holds")
                .arg(level)
                .arg(into, held));
    }
    TilesetsByPath tilesets;
    if (!ReadLevelMap(mapPath, tilesets, *file.store, level - 1, error)) {
        return ReportError(error);
    }
    // Only the level's own block changes: every other byte of the file, odd values and bytes
    // after the last level included, stays as it was.
    const std::vector<std::uint8_t> encoded =
        EncodeLevelFile(*file.store, level, file.header.magic);
    QByteArray data = file.bytes;
    const std::size_t start = LevelFileSize(level - 1);
    std::memcpy(data.data() + start, encoded.data() + start, kLevelBlockBytes);
    return WriteImportedLevelFile(into, data);
}

}  // namespace LevelEditor
