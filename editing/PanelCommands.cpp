#include "editing/PanelCommands.h"

#include "session/EditorState.h"

namespace LevelEditor {

namespace {

constexpr std::int32_t kFirstLevel = 0;
constexpr std::int32_t kLastLevel = kLevelCount - 1;

// A value is tested before it is stepped, so a step never leaves its range; a value already
// outside it (kind 0, or anything a level file held) is stepped only towards the range.
void StepDownTo(std::int32_t& value, std::int32_t lowest) {
    if (value > lowest) {
        --value;
    }
}

void StepUpTo(std::int32_t& value, std::int32_t highest) {
    if (value < highest) {
        ++value;
    }
}

}  // namespace

void BonusKindDown() {
    StepDownTo(CursorCell().bonusKind, kFirstBonusKind);
}
void BonusKindUp() {
    StepUpTo(CursorCell().bonusKind, kLastBonusKind);
}
void EnemyKindDown() {
    StepDownTo(CursorCell().enemyKind, kFirstEnemyKind);
}
void EnemyKindUp() {
    StepUpTo(CursorCell().enemyKind, kLastEnemyKind);
}

void SetEnemySpeed(std::int32_t speed) {
    CursorCell().enemySpeed = speed;
}
void SetEnemyDirection(bool right) {
    CursorCell().enemyDirection = right;
}

void PreviousLevel() {
    StepDownTo(editorState.currentLevel, kFirstLevel);
}
void NextLevel() {
    StepUpTo(editorState.currentLevel, kLastLevel);
}

void SetLevelsToSave(std::int32_t count) {
    editorState.levelsToSave = count;
}

}  // namespace LevelEditor
