#include "editing/KeyboardCommands.h"

#include <QWidget>
#include <algorithm>
#include <bitset>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "editing/ControlSync.h"
#include "level/TileKeys.h"
#include "platform/KeyState.h"
#include "platform/SoundPlayer.h"
#include "regions/CellLine.h"
#include "regions/RegionEdits.h"
#include "session/DesignerPrompts.h"
#include "session/EditHistory.h"
#include "session/EditorState.h"
#include "session/RegionCommands.h"

namespace LevelEditor {

namespace {

struct CommandContext {
    SoundPlayer& sound;
    const EditorControls& controls;
    // Shift with an arrow selects: held when the arrow's press was made, or now for a held arrow.
    bool selecting = false;
};

// A stroke of the pointer paints without a sound: a sound for each cell crossed would hold the
// stroke up for as long as they take to play.
class Silence : public SoundPlayer {
public:
    void PlaySync(const QString&) override {}
};

bool HasSelection() {
    return !editorState.selection.IsEmpty();
}

// A change over the selection that was refused says why and stops the tick, as a mark over
// the limit on one cell does.
CommandResult Refused(CommandContext& context, const RegionEdit& edit) {
    if (context.controls.prompts != nullptr) {
        context.controls.prompts->Note(RegionEditNote(edit));
    }
    return CommandResult::Stop;
}

using Command = CommandResult (*)(CommandContext&);
// What a key held down does to each cell a stroke of the pointer crosses, the cursor on it; from
// is the cell the stroke came from.
using Paint = void (*)(CommandContext&, const LevelCell& from);

// Whether a key held down goes on acting at every look, or acts once for each press. A key acts
// once per press when its second action would undo its first (a toggle), or would ask again
// (Escape).
enum class KeyRepeat { WhileHeld, OncePerPress };

struct KeyCommand {
    int virtualKey;
    Command command;
    KeyRepeat repeat = KeyRepeat::WhileHeld;
    Paint paint = nullptr;  // nothing: the key paints no stroke
};

CommandResult CloseWindow(CommandContext& context) {
    // The window closes once the tick has run to its end; the remaining keys still act.
    context.controls.closeWindow();
    return CommandResult::GoOn;
}

// Moves one step and puts the old value back when the step leaves the reachable range; the
// step sound plays either way. With Shift held the move selects the rectangle from where the
// selection began to the cursor; without, it ends the selection.
CommandResult MoveCursor(CommandContext& context, std::int32_t& coordinate, int step,
                         std::int32_t lowest, std::int32_t highest) {
    const bool selecting = context.selecting;
    const bool begin = selecting && !HasSelection();
    if (begin) {
        SelectFromAnchor(editorState.cursorY, editorState.cursorX, true);
    }
    const std::int32_t old = coordinate;
    coordinate += step;
    if (coordinate < lowest || coordinate > highest) {
        coordinate = old;
    }
    if (selecting) {
        SelectFromAnchor(editorState.cursorY, editorState.cursorX, false);
    } else {
        EndSelection();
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

// The code goes into every selected cell, or into the cursor's cell when nothing is selected.
void WriteCode(std::uint8_t code) {
    if (HasSelection()) {
        static_cast<void>(
            WriteTiles(levelStore, editorState.currentLevel, editorState.selection, code));
    } else {
        CursorCell().tile = code;
    }
}

// Writing a tile leaves the marks, the bonus, the enemy and the counters alone.
template <std::uint8_t code>
CommandResult WriteTile(CommandContext&) {
    WriteCode(code);
    return CommandResult::GoOn;
}

// A palette steps the cursor's cell, and the code it comes to goes into the selection as well.
template <TilePalette EditorState::*palette>
CommandResult PaletteForward(CommandContext& context) {
    const std::uint8_t code = (editorState.*palette).StepForward();
    CursorCell().tile = code;
    WriteCode(code);
    context.sound.PlaySync(kStepSound);
    return CommandResult::GoOn;
}

template <TilePalette EditorState::*palette>
CommandResult PaletteBack(CommandContext& context) {
    const std::uint8_t code = (editorState.*palette).StepBack();
    CursorCell().tile = code;
    WriteCode(code);
    context.sound.PlaySync(kStepSound);
    return CommandResult::GoOn;
}

// Over a selection a mark key sets its mark on every selected cell while the cursor's cell
// lacks it, and clears it from every one while the cursor's cell has it; the sound plays once.
CommandResult MarkSelection(CommandContext& context, CellMark mark, bool cursorHasIt,
                            QWidget* panelToHide = nullptr) {
    const RegionEdit edit =
        SetMarks(levelStore, editorState.currentLevel, editorState.selection, mark, !cursorHasIt);
    if (edit.Refused()) {
        return Refused(context, edit);
    }
    context.sound.PlaySync(kClickSound);
    if (panelToHide != nullptr) {
        HidePanel(panelToHide);
    }
    return CommandResult::GoOn;
}

CommandResult ToggleBaby(CommandContext& context) {
    if (HasSelection()) {
        return MarkSelection(context, CellMark::Baby, CursorCell().babyMark);
    }
    LevelCell& cell = CursorCell();
    cell.babyMark = !cell.babyMark;
    context.sound.PlaySync(kClickSound);
    return CommandResult::GoOn;
}

// A mark, a bonus or an enemy that comes is counted on, one that goes counted off, as the
// changes over a selection count them (GameRules.h).
void CountOneMore(std::int32_t& count) {
    count = CountMoved(count, +1);
}

void CountOneLess(std::int32_t& count) {
    count = CountMoved(count, -1);
}

// Counters are kept by these toggles alone and never recomputed, so a level read from a file
// can take them below zero; that is allowed.
CommandResult TogglePlatform(CommandContext& context) {
    if (HasSelection()) {
        return MarkSelection(context, CellMark::Platform, CursorCell().platformMark);
    }
    LevelCell& cell = CursorCell();
    std::int32_t& count = levelStore.platformCount[editorState.currentLevel];
    if (cell.platformMark) {
        cell.platformMark = false;
        CountOneLess(count);
    } else if (!PlacementAllowed(count, +1)) {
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
    if (HasSelection()) {
        return MarkSelection(context, CellMark::Bonus, CursorCell().bonusKind != 0,
                             context.controls.PanBonus);
    }
    LevelCell& cell = CursorCell();
    std::int32_t& count = levelStore.bonusCount[editorState.currentLevel];
    if (cell.bonusKind != 0) {
        cell.bonusKind = 0;
        CountOneLess(count);
    } else if (!PlacementAllowed(count, +1)) {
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
    if (HasSelection()) {
        return MarkSelection(context, CellMark::Enemy, CursorCell().enemyKind != 0,
                             context.controls.PanVrag);
    }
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

// A tile key paints its code; a palette key the code it stands at, without stepping on, so that
// a stroke paints the code the key's press wrote.
template <std::uint8_t code>
void PaintTile(CommandContext&, const LevelCell&) {
    CursorCell().tile = code;
}

template <TilePalette EditorState::*palette>
void PaintPalette(CommandContext&, const LevelCell&) {
    CursorCell().tile = (editorState.*palette).Code();
}

// A mark key paints its mark as the cell the stroke came from has it, which its press set or
// cleared: dragging on with P held lays platforms, or takes them away, along the way. A cell
// that is as it should be is left alone, and the counters and limits are those of the toggle.
template <CellMark mark, Command toggle>
void PaintMark(CommandContext& context, const LevelCell& from) {
    if (HoldsMark(CursorCell(), mark) != HoldsMark(from, mark)) {
        static_cast<void>(toggle(context));
    }
}

// The cells a command may change: the cursor's cell and the selection's bounds.
CellRect WatchedRect() {
    const CellRect cursor{editorState.cursorX, editorState.cursorY, 1, 1};
    if (!HasSelection()) {
        return cursor;
    }
    const CellRect& bounds = editorState.selection.Bounds();
    const int left = std::min(bounds.column, cursor.column);
    const int top = std::min(bounds.row, cursor.row);
    return {left, top, std::max(bounds.Right(), cursor.Right()) - left,
            std::max(bounds.Bottom(), cursor.Bottom()) - top};
}

template <char key>
constexpr KeyCommand TileKey() {
    return {key, WriteTile<CodeOfTileKey(key)>, KeyRepeat::WhileHeld,
            PaintTile<CodeOfTileKey(key)>};
}

template <TilePalette EditorState::*palette>
constexpr KeyCommand PaletteKey(char key, Command step) {
    return {key, step, KeyRepeat::WhileHeld, PaintPalette<palette>};
}

template <CellMark mark, Command toggle>
constexpr KeyCommand MarkKey(char key) {
    return {key, toggle, KeyRepeat::OncePerPress, PaintMark<mark, toggle>};
}

// The command keys in the order they are examined. The order matters: each command acts on
// what the ones before it left, so of two tile keys held together the later one wins.
constexpr KeyCommand kKeyCommands[] = {
    {VK_ESCAPE, CloseWindow, KeyRepeat::OncePerPress},
    {VK_RIGHT, MoveRight},
    {VK_LEFT, MoveLeft},
    {VK_DOWN, MoveDown},
    {VK_UP, MoveUp},
    TileKey<'S'>(),
    TileKey<'D'>(),
    TileKey<'1'>(),
    TileKey<'2'>(),
    TileKey<'3'>(),
    TileKey<'6'>(),
    TileKey<'7'>(),
    PaletteKey<&EditorState::paletteTR>('T', PaletteForward<&EditorState::paletteTR>),
    PaletteKey<&EditorState::paletteTR>('R', PaletteBack<&EditorState::paletteTR>),
    PaletteKey<&EditorState::paletteUY>('U', PaletteForward<&EditorState::paletteUY>),
    PaletteKey<&EditorState::paletteUY>('Y', PaletteBack<&EditorState::paletteUY>),
    PaletteKey<&EditorState::paletteOI>('O', PaletteForward<&EditorState::paletteOI>),
    PaletteKey<&EditorState::paletteOI>('I', PaletteBack<&EditorState::paletteOI>),
    PaletteKey<&EditorState::paletteLK>('L', PaletteForward<&EditorState::paletteLK>),
    PaletteKey<&EditorState::paletteLK>('K', PaletteBack<&EditorState::paletteLK>),
    TileKey<'E'>(),
    MarkKey<CellMark::Baby, ToggleBaby>('G'),
    MarkKey<CellMark::Platform, TogglePlatform>('P'),
    MarkKey<CellMark::Bonus, ToggleBonus>('Q'),
    MarkKey<CellMark::Enemy, ToggleEnemy>('W'),
};

const KeyCommand* CommandOfKey(int virtualKey) {
    const auto* entry = std::find_if(
        std::begin(kKeyCommands), std::end(kKeyCommands),
        [virtualKey](const KeyCommand& command) { return command.virtualKey == virtualKey; });
    return entry != std::end(kKeyCommands) ? entry : nullptr;
}

CommandResult Run(const KeyCommand& entry, CommandContext& context, EditHistory* history) {
    // A command changes at most the cell under the cursor, the selected cells and the counters
    // of the level.
    if (history != nullptr) {
        history->Watch(levelStore, editorState.currentLevel, WatchedRect());
    }
    const CommandResult result = entry.command(context);
    if (history != nullptr) {
        history->Record(levelStore);
    }
    return result;
}

// The keys of the table that acted on their press in this look, so that a key still held does
// not act a second time in the same look.
using ActedKeys = std::bitset<std::size(kKeyCommands)>;

std::size_t IndexOf(const KeyCommand& entry) {
    return static_cast<std::size_t>(&entry - std::begin(kKeyCommands));
}

// The code a tile key stands for when it selects after Ctrl+F: a direct key's code, or the code
// a palette's keys last wrote; nothing for any other key.
std::optional<std::uint8_t> SelectedCodeOfKey(int virtualKey) {
    if (const std::uint8_t code = CodeOfTileKey(static_cast<char>(virtualKey)); code != 0) {
        return code;
    }
    const std::pair<const PaletteKeys&, const TilePalette&> palettes[] = {
        {kPaletteTR, editorState.paletteTR},
        {kPaletteUY, editorState.paletteUY},
        {kPaletteOI, editorState.paletteOI},
        {kPaletteLK, editorState.paletteLK}};
    for (const auto& [keys, palette] : palettes) {
        if (virtualKey == keys.forward || virtualKey == keys.back) {
            return palette.Code();
        }
    }
    return std::nullopt;
}

// After Ctrl+F the first command key decides: a tile key selects the cells of its code, any
// other goes on to act as ever. Whether the press was taken.
bool SelectsTileCode(const KeyPress& press) {
    if (!std::exchange(editorState.tileKeySelects, false)) {
        return false;
    }
    const std::optional<std::uint8_t> code = SelectedCodeOfKey(press.virtualKey);
    if (!code) {
        return false;
    }
    SelectTileCode(*code);
    editorState.selectingKey = press.virtualKey;
    return true;
}

// Every press since the last look acts once, in the order the keys were pressed, whether the
// key is still down or already up. A press left when the commands stop acts at the next look.
CommandResult ApplyPresses(KeyState& keys, CommandContext& context, EditHistory* history,
                           ActedKeys& acted) {
    while (const std::optional<KeyPress> press = keys.TakePress()) {
        const KeyCommand* entry = CommandOfKey(press->virtualKey);
        if (entry == nullptr) {
            continue;
        }
        acted.set(IndexOf(*entry));
        if (SelectsTileCode(*press)) {
            continue;
        }
        context.selecting = press->withShift;
        if (Run(*entry, context, history) == CommandResult::Stop) {
            return CommandResult::Stop;
        }
    }
    return CommandResult::GoOn;
}

// The keys still held act again, in the order of the table, each on the state the ones before
// it left: once held past the repeat delay, and a toggle and Escape never (once per press).
// Whether any command key is down comes back in anyKey.
CommandResult ApplyHeldKeys(KeyState& keys, CommandContext& context, EditHistory* history,
                            const ActedKeys& acted, bool& anyKey) {
    for (const KeyCommand& entry : kKeyCommands) {
        if (!keys.IsKeyDown(entry.virtualKey)) {
            if (entry.virtualKey == editorState.selectingKey) {
                editorState.selectingKey = 0;
            }
            continue;
        }
        anyKey = true;
        // The tile key that selected after Ctrl+F writes nothing until it is let go.
        if (entry.virtualKey == editorState.selectingKey ||
            entry.repeat == KeyRepeat::OncePerPress || acted.test(IndexOf(entry)) ||
            !keys.IsKeyRepeating(entry.virtualKey)) {
            continue;
        }
        context.selecting = keys.IsKeyDown(VK_SHIFT);
        if (Run(entry, context, history) == CommandResult::Stop) {
            return CommandResult::Stop;
        }
    }
    return CommandResult::GoOn;
}

// Whether the key of entry paints a stroke now: it paints, is held as of the input delivered,
// and is not the tile key that selected after Ctrl+F.
bool PaintsNow(const KeyCommand& entry, const KeyState& keys) {
    return entry.paint != nullptr && entry.virtualKey != editorState.selectingKey &&
           keys.IsKeyDownAsOfInput(entry.virtualKey);
}

// The cursor goes onto cell; every key held that paints does so there, in the order of the
// table, as one change in history. A key counts as held as the input says when the pointer
// moved there: a drag handled late must not lose its last cells to the key's release that
// followed it.
void PaintCell(CellPoint cell, KeyState& keys, CommandContext& context, EditHistory* history) {
    const LevelCell from = CursorCell();
    editorState.cursorX = cell.column;
    editorState.cursorY = cell.row;
    if (history != nullptr) {
        history->Watch(levelStore, editorState.currentLevel, cell.row, cell.column);
    }
    for (const KeyCommand& entry : kKeyCommands) {
        if (PaintsNow(entry, keys)) {
            entry.paint(context, from);
        }
    }
    if (history != nullptr) {
        history->Record(levelStore);
    }
}

bool AnyPaintingKeyDown(const KeyState& keys) {
    return std::any_of(std::begin(kKeyCommands), std::end(kKeyCommands),
                       [&keys](const KeyCommand& entry) { return PaintsNow(entry, keys); });
}

}  // namespace

CommandResult ApplyKeyboardCommands(KeyState& keys, SoundPlayer& sound,
                                    const EditorControls& controls, EditHistory* history) {
    CommandContext context{sound, controls};
    ActedKeys acted;
    if (ApplyPresses(keys, context, history, acted) == CommandResult::Stop) {
        return CommandResult::Stop;
    }
    bool anyKey = acted.any();
    if (ApplyHeldKeys(keys, context, history, acted, anyKey) == CommandResult::Stop) {
        return CommandResult::Stop;
    }
    // The stroke lasts as long as command keys are held.
    if (!anyKey && history != nullptr) {
        history->EndStroke(levelStore);
    }
    return CommandResult::GoOn;
}

void ApplyQueuedKeyPresses(KeyState& keys, SoundPlayer& sound, const EditorControls& controls,
                           EditHistory* history) {
    CommandContext context{sound, controls};
    ActedKeys acted;
    static_cast<void>(ApplyPresses(keys, context, history, acted));
}

void StrokeCursorTo(int row, int column, CursorStroke stroke, KeyState& keys,
                    const EditorControls& controls, EditHistory* history) {
    const CellPoint to{std::clamp(row, kCursorMinY, kCursorMaxY),
                       std::clamp(column, kCursorMinX, kCursorMaxX)};
    const CellPoint from{editorState.cursorY, editorState.cursorX};
    if (!AnyPaintingKeyDown(keys)) {
        editorState.cursorX = to.column;
        editorState.cursorY = to.row;
        return;
    }
    Silence silence;
    CommandContext context{silence, controls};
    if (stroke == CursorStroke::Jump) {
        PaintCell(to, keys, context, history);
        return;
    }
    // The cell the stroke comes from has been painted already (by the key's press, or as the
    // end of the last stroke).
    const std::vector<CellPoint> line = CellLine(from, to);
    for (auto cell = std::next(line.begin()); cell != line.end(); ++cell) {
        PaintCell(*cell, keys, context, history);
    }
}

}  // namespace LevelEditor
