// Feeds arbitrary bytes to the thumbnail's path: the start of a level file checked against the
// whole file's size, its first level decoded, and that level drawn as a small picture. Whatever
// the start check decides must be what the check of the whole file decides, the first level
// must be the one a Load of the whole file puts in the store, and the picture must be drawn at
// the size asked for.
//
// An input is: one byte of padding (the file goes on for that many times 4096 zero bytes after
// the rest, as a file padded far beyond its levels does), one byte for the picture's side
// (1 to 64 pixels), then the file's bytes.
#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "FuzzRequire.h"
#include "level/FirstLevel.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"
#include "render/LevelThumbnail.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"

using namespace LevelEditor;

namespace {

constexpr std::size_t kPaddingStep = 4096;

// The atlas and the sprites drawn from it (which borrow it), prepared once: what every input is
// drawn with.
struct Drawing {
    PixelBitmap atlas;
    SpriteSet sprites;
};

const SpriteSet& Sprites() {
    static const auto drawing = [] {
        auto prepared = std::make_unique<Drawing>();
        Require(LoadSpriteAtlas(prepared->atlas).Ok());
        PrepareSprites(prepared->sprites, prepared->atlas.Canvas());
        return prepared;
    }();
    return drawing->sprites;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t padding = data[0] * kPaddingStep;
    const int side = 1 + data[1] % 64;
    std::vector<std::uint8_t> whole(data + 2, data + size);
    whole.resize(whole.size() + padding, 0);
    // What the thumbnail reads of the file: no more than its first level.
    const std::span<const std::uint8_t> start(whole.data(),
                                              std::min(whole.size(), kFirstLevelBytes));

    LevelFileHeader header;
    const LevelFileProblem problem = CheckLevelFileStart(start, whole.size(), header);
    LevelFileHeader wholeHeader;
    Require(problem == CheckLevelFile(whole, wholeHeader));
    if (problem != LevelFileProblem::Usable) {
        return 0;
    }
    Require(header.magic == wholeHeader.magic && header.levelCount == wholeHeader.levelCount);

    static LevelGrid grid;
    DecodeFirstLevel(start, header, grid);
    static const auto store = std::make_unique<LevelStore>();
    DecodeLevelFile(whole, *store);
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            Require(grid[row][column] == store->cells[0][row][column]);
        }
    }

    const QImage picture = DrawLevelThumbnail(grid, Sprites(), side);
    Require(picture.width() == side && picture.height() == side);
    return 0;
}
