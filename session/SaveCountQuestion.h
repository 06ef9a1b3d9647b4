#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace LevelEditor {

// Save writes the first levels only, as many as the save count says: unsaved work on a level
// after them would not be written. The levels of unsaved (0..99, in order) that lie after the
// levels a Save with levelsToSave writes.
std::vector<int> UnsavedPastCount(const std::vector<int>& unsaved, std::int32_t levelsToSave);

// What Save asks then, the levels past the count named and the count that would write them:
// "Уровни 13 изменены, но сохраняются только 12. Сохранять 13 уровней?",
// "Уровни 13, 15 изменены, но сохраняются только 12. Сохранять 15 уровней?".
// pastCount is not empty.
QString SaveCountQuestion(const std::vector<int>& pastCount, std::int32_t levelsToSave);

// The save count that writes every level of pastCount (not empty): up to its last.
std::int32_t SaveCountCovering(const std::vector<int>& pastCount);

}  // namespace LevelEditor
