#include "editing/KeyboardCommands.h"

#include <QWidget>
#include <cstdint>
#include <limits>

#include "editing/ControlSync.h"
#include "platform/KeyState.h"
#include "platform/SoundPlayer.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

struct CommandContext {
    SoundPlayer& sound;
    const EditorControls& controls;
};

using Command = CommandResult (*)(CommandContext&);

struct KeyCommand {
    int virtualKey;
    Command command;
};

CommandResult CloseWindow(CommandContext& context) {
    // The window closes once the tick has run to its end; the remaining keys still act.
    context.controls.closeWindow();
    return CommandResult::GoOn;
}

// Moves one step and puts the old value back when the step leaves the reachable range; the
// step sound plays either way.
CommandResult MoveCursor(CommandContext& context, std::int32_t& coordinate, int step,
                         std::int32_t lowest, std::int32_t highest) {
    const std::int32_t old = coordinate;
    coordinate += step;
    if (coordinate < lowest || coordinate > highest) {
        coordinate = old;
    }
    context.sound.PlaySync(kStepSound);
    return CommandResult::GoOn;
}

CommandResult MoveRight(CommandContext& context) {
    return MoveCursor(context, editorState.cursorX, +1, kCursorMinX, kCursorMaxX);
}
CommandResult MoveLeft(CommandContext& context) {
    return MoveCursor(context, editorState.cursorX, -1, kCursorMinX, kCursorMaxX);
}
CommandResult MoveDown(CommandContext& context) {
    return MoveCursor(context, editorState.cursorY, +1, kCursorMinY, kCursorMaxY);
}
CommandResult MoveUp(CommandContext& context) {
    return MoveCursor(context, editorState.cursorY, -1, kCursorMinY, kCursorMaxY);
}

// Writing a tile leaves the marks, the bonus, the enemy and the counters alone.
template <std::uint8_t code>
CommandResult WriteTile(CommandContext&) {
    CursorCell().tile = code;
    return CommandResult::GoOn;
}

template <TilePalette EditorState::*palette>
CommandResult PaletteForward(CommandContext& context) {
    CursorCell().tile = (editorState.*palette).StepForward();
    context.sound.PlaySync(kStepSound);
    return CommandResult::GoOn;
}

template <TilePalette EditorState::*palette>
CommandResult PaletteBack(CommandContext& context) {
    CursorCell().tile = (editorState.*palette).StepBack();
    context.sound.PlaySync(kStepSound);
    return CommandResult::GoOn;
}

CommandResult ToggleBaby(CommandContext& context) {
    LevelCell& cell = CursorCell();
    cell.babyMark = !cell.babyMark;
    context.sound.PlaySync(kClickSound);
    return CommandResult::GoOn;
}

// A counter comes from a file as it stands and may hold any 32-bit value; counting stops at the
// ends of that range instead of overflowing.
void CountOneMore(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }
}

void CountOneLess(std::int32_t& count) {
    if (count > std::numeric_limits<std::int32_t>::min()) {
        --count;
    }
}

// Counters are kept by these toggles alone and never recomputed, so a level read from a file
// can take them below zero; that is allowed.
CommandResult TogglePlatform(CommandContext& context) {
    LevelCell& cell = CursorCell();
    std::int32_t& count = levelStore.platformCount[editorState.currentLevel];
    if (cell.platformMark) {
        cell.platformMark = false;
        CountOneLess(count);
    } else if (count >= kPlacementLimit) {
        return CommandResult::Stop;
    } else {
        cell.platformMark = true;
        CountOneMore(count);
    }
    context.sound.PlaySync(kClickSound);
    return CommandResult::GoOn;
}

// A removed bonus loses its kind; a new one always starts as kind 1.
CommandResult ToggleBonus(CommandContext& context) {
    LevelCell& cell = CursorCell();
    std::int32_t& count = levelStore.bonusCount[editorState.currentLevel];
    if (cell.bonusKind != 0) {
        cell.bonusKind = 0;
        CountOneLess(count);
    } else if (count >= kPlacementLimit) {
        return CommandResult::Stop;
    } else {
        cell.bonusKind = kFirstBonusKind;
        CountOneMore(count);
    }
    context.sound.PlaySync(kClickSound);
    HidePanel(context.controls.PanBonus);
    return CommandResult::GoOn;
}

// Speed and direction belong to the cell: an enemy placed again takes up the old ones.
CommandResult ToggleEnemy(CommandContext& context) {
    LevelCell& cell = CursorCell();
    std::int32_t& count = levelStore.enemyCount[editorState.currentLevel];
    if (cell.enemyKind != 0) {
        cell.enemyKind = 0;
        CountOneLess(count);
    } else {
        cell.enemyKind = kFirstEnemyKind;
        CountOneMore(count);
    }
    context.sound.PlaySync(kClickSound);
    HidePanel(context.controls.PanVrag);
    return CommandResult::GoOn;
}

// The command keys in the order they are examined. The order matters: each command acts on
// what the ones before it left, so of two tile keys held together the later one wins.
constexpr KeyCommand kKeyCommands[] = {
    {VK_ESCAPE, CloseWindow},
    {VK_RIGHT, MoveRight},
    {VK_LEFT, MoveLeft},
    {VK_DOWN, MoveDown},
    {VK_UP, MoveUp},
    {'S', WriteTile<CodeOfTileKey('S')>},
    {'D', WriteTile<CodeOfTileKey('D')>},
    {'1', WriteTile<CodeOfTileKey('1')>},
    {'2', WriteTile<CodeOfTileKey('2')>},
    {'3', WriteTile<CodeOfTileKey('3')>},
    {'6', WriteTile<CodeOfTileKey('6')>},
    {'7', WriteTile<CodeOfTileKey('7')>},
    {'T', PaletteForward<&EditorState::paletteTR>},
    {'R', PaletteBack<&EditorState::paletteTR>},
    {'U', PaletteForward<&EditorState::paletteUY>},
    {'Y', PaletteBack<&EditorState::paletteUY>},
    {'O', PaletteForward<&EditorState::paletteOI>},
    {'I', PaletteBack<&EditorState::paletteOI>},
    {'L', PaletteForward<&EditorState::paletteLK>},
    {'K', PaletteBack<&EditorState::paletteLK>},
    {'E', WriteTile<CodeOfTileKey('E')>},
    {'G', ToggleBaby},
    {'P', TogglePlatform},
    {'Q', ToggleBonus},
    {'W', ToggleEnemy},
};

}  // namespace

CommandResult ApplyKeyboardCommands(const KeyState& keys, SoundPlayer& sound,
                                    const EditorControls& controls, EditHistory* history) {
    CommandContext context{sound, controls};
    bool anyKeyDown = false;
    for (const KeyCommand& entry : kKeyCommands) {
        if (!keys.IsKeyDown(entry.virtualKey)) {
            continue;
        }
        anyKeyDown = true;
        // A command changes at most the cell under the cursor and the counters of its level.
        if (history != nullptr) {
            history->Watch(levelStore, editorState.currentLevel, editorState.cursorY,
                           editorState.cursorX);
        }
        const CommandResult result = entry.command(context);
        if (history != nullptr) {
            history->Record(levelStore);
        }
        if (result == CommandResult::Stop) {
            return CommandResult::Stop;
        }
    }
    // The stroke lasts as long as command keys are held.
    if (!anyKeyDown && history != nullptr) {
        history->EndStroke(levelStore);
    }
    return CommandResult::GoOn;
}

}  // namespace LevelEditor
