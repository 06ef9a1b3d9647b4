#pragma once

#include <QString>
#include <cstdint>

namespace LevelEditor {

// A short Russian name of what the picture of a tile code shows ("терракотовый кирпич" for
// "S"), as the status line and the legend name the codes; "без картинки" for a code without a
// picture of its own.
QString TileName(std::uint8_t code);

}  // namespace LevelEditor
