#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "level/LevelStore.h"

namespace LevelEditor {

// Save writes the first levels only, as many as the save count says: unsaved work on a level
// after them would not be written. The levels of unsaved (0..99, in order) that lie after the
// levels a Save with levelsToSave writes.
std::vector<int> UnsavedPastCount(const std::vector<int>& unsaved, std::int32_t levelsToSave);

// What Save asks then, the levels past the count named and the count that would write them:
// "Уровень 13 изменён, но сохраняются только 12. Сохранять 13 уровней?",
// "Уровни 13, 15 изменены, но сохраняются только 12. Сохранять 15 уровней?". The empty levels of
// store that the higher count would write besides are said too, so that they are not written
// unawares: "Уровень 57 изменён, но сохраняются только 13. Сохранять 57 уровней? Вместе с ними
// сохранятся 43 пустых уровня." pastCount is not empty.
QString SaveCountQuestion(const LevelStore& store, const std::vector<int>& pastCount,
                          std::int32_t levelsToSave);

// The save count that writes every level of pastCount (not empty): up to its last.
std::int32_t SaveCountCovering(const std::vector<int>& pastCount);

}  // namespace LevelEditor
