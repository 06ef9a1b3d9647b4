#pragma once

#include <QString>
#include <vector>

namespace LevelEditor {

// Levels (0..99, in order) as the designer counts them, from 1, with runs of three or more as
// ranges: "1, 3, 13–20".
QString LevelNumbers(const std::vector<int>& levels);

}  // namespace LevelEditor
