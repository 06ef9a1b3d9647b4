#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "files/Result.h"

namespace LevelEditor {

// Decodes the text of a TMX tile layer's <data> element with the given encoding ("csv" or
// "base64") and compression ("", "zlib" or "gzip"; "zstd" is refused) into exactly count gids.
// Decompression stops past count gids, so no input can make it take more memory than that.
// A failure says what is wrong, such as "expected 8100 tiles, found 8099".
Result DecodeTmxTileData(const QString& encoding, const QString& compression, const QString& text,
                         std::size_t count, std::vector<std::uint32_t>& gids);

}  // namespace LevelEditor
