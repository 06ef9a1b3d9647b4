#pragma once

#include "editing/EditorControls.h"

namespace LevelEditor {

class EditHistory;
class KeyState;
class SoundPlayer;

inline constexpr char kStepSound[] = "Sound/TavStep.wav";
inline constexpr char kClickSound[] = "Sound/TavClick.wav";

// Whether the rest of the tick runs after the keyboard phase.
enum class CommandResult { GoOn, Stop };

// Examines the 25 command keys in their fixed order and applies the command of every key that
// is down, each on the state the keys before it left, playing its sound to the end first.
// Stops at once when P or Q would go past the placement limit of the current level.
//
// The changes go into history, when given, as one stroke for as long as command keys are held:
// the first tick in which none is down ends it.
CommandResult ApplyKeyboardCommands(const KeyState& keys, SoundPlayer& sound,
                                    const EditorControls& controls, EditHistory* history = nullptr);

}  // namespace LevelEditor
