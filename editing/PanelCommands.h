#pragma once

#include <cstdint>

namespace LevelEditor {

// What the buttons, spin edits and radio buttons of the window do to the cell under the cursor
// and to the editor state. None plays a sound or touches a counter.
void BonusKindDown();  // above 1: one less
void BonusKindUp();    // below 4: one more
void EnemyKindDown();  // above 1: one less
void EnemyKindUp();    // below 6: one more
void SetEnemySpeed(std::int32_t speed);
void SetEnemyDirection(bool right);
void PreviousLevel();  // stops at the first level
void NextLevel();      // stops at the last level
void SetLevelsToSave(std::int32_t count);

}  // namespace LevelEditor
