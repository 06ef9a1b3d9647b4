#include "TiledCommands.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <memory>
#include <vector>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "exchange/TiledExport.h"
#include "exchange/TiledImport.h"
#include "level/ByteView.h"
#include "level/LevelFileFormat.h"

namespace LevelEditor {

int RunExportTmx(const QString& path, const QString& folderPath) {
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(path, file); !loaded) {
        return ReportError(loaded.Message());
    }
    if (!QDir().mkpath(folderPath)) {
        return ReportError(QString("%1: cannot make the folder").arg(folderPath));
    }
    if (const Result written = WriteTiledExport(*file.store, file.header, folderPath); !written) {
        return ReportError(written.Message());
    }
    return kExitOk;
}

int RunImportTmx(const QString& worldPath, const QString& output) {
    if (QFileInfo(worldPath).suffix().compare("tmx", Qt::CaseInsensitive) == 0) {
        return ReportError(QString("%1 is one level's map; it goes into a level file with "
                                   "import-tmx %1 --into FILE --level N, and -o takes a world")
                               .arg(worldPath));
    }
    auto store = std::make_unique<LevelStore>();
    LevelFileHeader header;
    if (const Result read = ReadWorldLevels(worldPath, header, *store); !read) {
        return ReportError(read.Message());
    }
    QByteArray data(static_cast<qsizetype>(EncodedLevelFileSize(header.levelCount)),
                    Qt::Uninitialized);
    EncodeLevelFileInto(*store, header.levelCount, BytesOf(data), header.magic);
    store.reset();  // the check of the written file decodes a store of its own
    return WriteImportedLevelFile(output, data);
}

int RunImportTmxInto(const QString& mapPath, const QString& into, int level) {
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(into, file); !loaded) {
        return ReportError(loaded.Message());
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
    if (const Result read = ReadLevelMap(mapPath, tilesets, *file.store, level - 1); !read) {
        return ReportError(read.Message());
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
