// Feeds arbitrary text to the JSON import. Whatever it accepts must encode into a level file
// the editor loads, with the header the text gave, and exporting that file and importing the
// export again must give the same bytes; whatever it refuses must come with a one-line reason.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzRequire.h"
#include "exchange/LevelJson.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"

using namespace LevelEditor;

namespace {

// 19 MB each: too large for the stack, and kept between inputs to spare the allocation.
LevelStore imported;
LevelStore reimported;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LevelFileHeader header;
    if (const Result read = ImportLevelJson(text, imported, header); !read) {
        Require(IsOneCleanLine(read.Message()));
        return 0;
    }
    Require(header.levelCount <= kLevelCount);
    const std::vector<std::uint8_t> bytes =
        EncodeLevelFile(imported, header.levelCount, header.magic);
    LevelFileHeader checked;
    Require(CheckLevelFile(bytes, checked) == LevelFileProblem::Usable);
    Require(checked.magic == header.magic && checked.levelCount == header.levelCount);

    LevelFileHeader again;
    Require(ImportLevelJson(ExportLevelJson(imported, header), reimported, again).Ok());
    Require(EncodeLevelFile(reimported, again.levelCount, again.magic) == bytes);
    return 0;
}
