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
// of every key held past the repeat delay that repeats (all but the toggles G, P, Q, W and
// Escape, which act once per press), each on the state the keys before it left, playing its
// sound to the end first. Stops at once when P or Q would go past the placement limit of the
// current level.
//
// The changes go into history, when given, as one stroke for as long as command keys are held:
// the first tick in which none is down ends it.
CommandResult ApplyKeyboardCommands(KeyState& keys, SoundPlayer& sound,
                                    const EditorControls& controls, EditHistory* history = nullptr);

// Applies the command of every press of a command key made since the last look, in the order
// pressed, and nothing for the keys held: before a click acts, so that the keys pressed before
// it act first.
void ApplyQueuedKeyPresses(KeyState& keys, SoundPlayer& sound, const EditorControls& controls,
                           EditHistory* history = nullptr);

// How the pointer takes the cursor to a cell: a press jumps there, a drag goes along the line.
enum class CursorStroke { Jump, Line };

// Moves the cursor to (row, column), kept within its reach. While command keys that write cells
// are held (the tile keys, the palette keys and the mark keys G, P, Q, W), the cells it comes
// onto are painted: with a Jump the cell reached, along a Line every cell from the one after the
// cursor's to the one reached. Each takes what the keys held write there: a tile key's code,
// the code a palette stands at (a stroke does not step it), a mark as the cell the stroke came
// from has it. Silent; the changes join history's open stroke, which the held keys keep open,
// so a whole stroke is undone as one step.
void StrokeCursorTo(int row, int column, CursorStroke stroke, KeyState& keys,
                    const EditorControls& controls, EditHistory* history = nullptr);

}  // namespace LevelEditor
