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

// Applies the command of every press of a command key made since the last call, in the order
// pressed, then examines the 25 command keys in their fixed order and applies again the command
// of every key still held that repeats (all but the toggles G, P, Q, W and Escape, which act
// once per press), each on the state the keys before it left, playing its sound to the end
// first. Stops at once when P or Q would go past the placement limit of the current level.
//
// The changes go into history, when given, as one stroke for as long as command keys are held:
// the first tick in which none is down ends it.
CommandResult ApplyKeyboardCommands(KeyState& keys, SoundPlayer& sound,
                                    const EditorControls& controls, EditHistory* history = nullptr);

}  // namespace LevelEditor
