#include "TiledCommands.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

#include "LevelToolCommands.h"
#include "ToolFiles.h"
#include "exchange/TiledExport.h"
#include "exchange/TiledImport.h"
#include "exchange/TiledMapping.h"
#include "files/Counted.h"
#include "files/MessageText.h"
#include "level/ByteView.h"
#include "level/LevelFileFormat.h"

namespace LevelEditor {

namespace {

// Maps of an earlier export of more levels are left as they were, and named, so that nobody
// takes them for levels of this file: the world leaves them out.
void ReportLeftoverMaps(const QString& folderPath, const LevelFileHeader& header) {
    const QStringList leftovers = LeftoverLevelMaps(folderPath, header);
    if (leftovers.isEmpty()) {
        return;
    }
    const QString which = leftovers.size() == 1
                              ? leftovers.front()
                              : QString("%1 to %2").arg(leftovers.front(), leftovers.back());
    ReportNote(QString("%1: %2 of an earlier export left as %3 (%4); %5 names the %6 of this "
                       "file only")
                   .arg(Quoted(folderPath, -1), Counted(leftovers.size(), "map", "maps"),
                        leftovers.size() == 1 ? "it was" : "they were", which, kWorldFile,
                        Counted(StoredLevels(header.levelCount), "level", "levels")));
}

// What --into says when it grows a file: the levels it held, the reset levels it put between
// them and the map's level, and the bytes after the last level that it did not keep.
QString GrownNote(const QString& into, int held, int level, qsizetype droppedBytes) {
    QString note = QString("%1 held %2; it now holds %3, as the editor's Save would write it")
                       .arg(Quoted(into, -1), Counted(held, "level", "levels"),
                            Counted(level, "level", "levels"));
    if (level > held + 1) {
        note += level == held + 2
                    ? QString(": level %1 is a reset level").arg(held + 1)
                    : QString(": levels %1 to %2 are reset levels").arg(held + 1).arg(level - 1);
    }
    if (droppedBytes > 0) {
        note += QString("; the %1 after its last level, which the editor ignores, %2 dropped")
                    .arg(Counted(droppedBytes, "byte", "bytes"), droppedBytes == 1 ? "is" : "are");
    }
    return note;
}

}  // namespace

int RunExportTmx(const QString& path, const QString& folderPath) {
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(path, file); !loaded) {
        return ReportError(loaded.Message());
    }
    if (!QDir().mkpath(folderPath)) {
        return ReportError(QString("%1: cannot make the folder").arg(Quoted(folderPath, -1)));
    }
    if (const Result written = WriteTiledExport(*file.store, file.header, folderPath); !written) {
        return ReportError(written.Message());
    }
    ReportLeftoverMaps(folderPath, file.header);
    return kExitOk;
}

int RunImportTmx(const QString& worldPath, const QString& output) {
    const QString suffix = QFileInfo(worldPath).suffix();
    if (suffix.compare("tmx", Qt::CaseInsensitive) == 0) {
        return ReportError(QString("%1 is one level's map; it goes into a level file with "
                                   "import-tmx %2 --into FILE --level N, and -o takes a world")
                               .arg(Quoted(worldPath, -1), ShellWord(worldPath)));
    }
    if (suffix.compare("tmj", Qt::CaseInsensitive) == 0) {
        const QFileInfo json(worldPath);
        const QString tmx = QDir::cleanPath(json.dir().filePath(json.completeBaseName() + ".tmx"));
        return ReportError(
            QString("%1 is one level's map in Tiled's JSON format; make a TMX map "
                    "of it with: %2, which goes into a level file with "
                    "import-tmx %3 --into FILE --level N")
                .arg(Quoted(worldPath, -1), TiledExportMapCommand(worldPath, tmx), ShellWord(tmx)));
    }
    auto store = std::make_unique<LevelStore>();
    LevelFileHeader header;
    QString note;
    TiledFilesRead read;
    if (const Result readWorld = ReadWorldLevels(worldPath, header, *store, note, read);
        !readWorld) {
        return ReportError(readWorld.Message());
    }
    if (const Result apart = OutputIsNoInput(output, read.paths); !apart) {
        return ReportError(apart.Message());
    }

    QByteArray data(static_cast<qsizetype>(EncodedLevelFileSize(header.levelCount)),
                    Qt::Uninitialized);
    EncodeLevelFileInto(*store, header.levelCount, BytesOf(data), header.magic);
    store.reset();  // the check of the written file decodes a store of its own
    return WriteImportedLevelFile(output, data, note);
}

int RunImportTmxInto(const QString& mapPath, const QString& into, int level) {
    LoadedLevelFile file;
    if (const Result loaded = LoadLevelFileFrom(into, file); !loaded) {
        return ReportError(loaded.Message());
    }
    TiledFilesRead tilesets;
    if (const Result read = ReadLevelMap(mapPath, tilesets, *file.store, level - 1); !read) {
        return ReportError(read.Message());
    }
    const int held = StoredLevels(file.header.levelCount);
    const std::vector<std::uint8_t> encoded =
        EncodeLevelFile(*file.store, level, file.header.magic);
    const std::size_t start = LevelFileSize(level - 1);
    if (level <= held) {
        // Only the level's own block changes: every other byte of the file, odd values and
        // bytes after the last level included, stays as it was.
        QByteArray data = file.bytes;
        std::memcpy(data.data() + start, encoded.data() + start, kLevelBlockBytes);
        return WriteImportedLevelFile(into, data);
    }
    // A file of fewer levels grows to hold the new one: its own levels stay byte for byte, the
    // levels between are reset (the store was reset before the file was decoded into it), and
    // the count is raised.
    QByteArray data(reinterpret_cast<const char*>(encoded.data()),
                    static_cast<qsizetype>(encoded.size()));
    const std::size_t kept = LevelFileSize(held);
    std::memcpy(data.data() + kFileHeaderBytes, file.bytes.constData() + kFileHeaderBytes,
                kept - kFileHeaderBytes);
    return WriteImportedLevelFile(
        into, data, GrownNote(into, held, level, file.bytes.size() - static_cast<qsizetype>(kept)));
}

}  // namespace LevelEditor
