#pragma once

class QKeyEvent;

namespace LevelEditor {

// The value for a key that is no command key.
inline constexpr int kNoVirtualKey = 0;

// The virtual-key code a key event stands for, as the editor's commands know keys: Escape, Shift
// and the arrows; a Latin letter as the layout places it; a digit of the main row by its place on
// the keyboard, whatever it types (a shifted digit, or a symbol on layouts such as French
// that type symbols there); and under a layout whose letters are not Latin (Russian, say), the
// letter key at the same place on the keyboard. Anything else, punctuation included wherever
// the layout puts it, is kNoVirtualKey.
int CommandKeyOfEvent(const QKeyEvent& event);

// The Latin letter a key event stands for in a chord (Ctrl held, which may leave it no text):
// its own, or under a layout whose letters are not Latin the one at its place; kNoVirtualKey
// for any other key.
int LatinLetterOf(const QKeyEvent& event);

// The Latin letter of the key at this place on a QWERTY keyboard (by native scan code), or
// kNoVirtualKey: how a layout whose letters are not Latin reaches the letter keys.
int LatinLetterAtPlace(unsigned nativeScanCode);

}  // namespace LevelEditor
