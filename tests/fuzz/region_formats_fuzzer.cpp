// Feeds arbitrary bytes to the two readers of a region from the clipboard: the first byte picks
// the reader (even: the exact form, odd: the text form), the rest is the input. A refusal must
// be one clean line and leave the region as it was; whatever is accepted must hold its cells,
// and both forms of it must read back equal. The exact form has one encoding per region, so
// what it accepts must also encode back to the very bytes that were read.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "FuzzRequire.h"
#include "exchange/RegionFormats.h"

using namespace LevelEditor;

namespace {

Region Before() {
    Region region{2, 1, {kResetCell, kResetCell}, 40, 50};
    region.At(0, 1) = LevelCell{'G', 7, true, -2, 3, false, true};
    return region;
}

bool HoldsItsCells(const Region& region) {
    return region.width >= 1 && region.width <= kGridSize && region.height >= 1 &&
           region.height <= kGridSize && region.originColumn >= 0 &&
           region.originColumn + region.width <= kGridSize && region.originRow >= 0 &&
           region.originRow + region.height <= kGridSize &&
           region.cells.size() == static_cast<std::size_t>(region.width * region.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool asText = (data[0] & 1) != 0;
    const QByteArray input(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    static const Region before = Before();
    Region region = before;
    const Result read = asText ? ReadRegionText(input, region) : DecodeRegion(input, region);
    if (!read) {
        Require(!read.Message().isEmpty() && IsOneCleanLine(read.Message()));
        Require(region == before);
        return 0;
    }
    Require(HoldsItsCells(region));

    const QByteArray exact = EncodeRegion(region);
    if (!asText) {
        Require(exact == input);
    }
    Region fromExact;
    Require(DecodeRegion(exact, fromExact).Ok() && fromExact == region);
    Region fromText;
    Require(ReadRegionText(RegionText(region), fromText).Ok() && fromText == region);
    return 0;
}
