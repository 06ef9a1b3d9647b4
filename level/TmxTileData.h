#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace LevelEditor {

// Decodes the text of a TMX tile layer's <data> element with the given encoding ("csv" or
// "base64") and compression ("", "zlib" or "gzip"; "zstd" is refused) into exactly count gids.
// Decompression stops past count gids, so no input can make it take more memory than that.
// Returns an empty string on success, else what is wrong, such as
// "expected 8100 tiles, found 8099".
QString DecodeTmxTileData(const QString& encoding, const QString& compression, const QString& text,
                          std::size_t count, std::vector<std::uint32_t>& gids);

}  // namespace LevelEditor
