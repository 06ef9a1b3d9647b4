#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "files/AtomicFileWriter.h"
#include "files/LevelFileStamp.h"
#include "files/Result.h"
#include "level/GameRules.h"
#include "level/LevelFile.h"
#include "level/LevelFileFormat.h"
#include "level/LevelFileNames.h"
#include "level/LevelStore.h"
#include "level/PictureZoom.h"

namespace LevelEditor {

// The recovery copy: while there are unsaved changes the editor keeps all 100 levels, the save
// count and where the designer was in a file beside "Levels.dat", so that a crash or a closed
// window loses nothing.
//
// The copy the editor writes (version 4), little-endian like the level file:
//   tag "LVLRECOV" (8 bytes), version (int32, 4), save count, level shown (0..99), cursor
//   column, cursor row (int32 each), the size of the level file it holds (int32), that level
//   file of all 100 levels (what EncodeLevelFile(store, 100) writes) compressed as one zlib
//   stream, the baseline (44 bytes: whether there is one (int32, 0 or 1), then the size (int64),
//   modification time in seconds (int64) and nanoseconds (int32) and BLAKE2b-160 checksum
//   (20 bytes) of the "Levels.dat" the work's saved levels are, all zero without one), the
//   picture's zoom (int32: the pixels a cell takes, 60, 30, 15 or 6; see PictureZoom.h), and the
//   BLAKE2b-160 checksum of every byte before it (20 bytes; `b2sum -l 160` gives the same). A
//   copy of twelve designed levels takes about 0.5 MB.
// Copies of versions 3 and 2, which earlier editors wrote and which are still read, are the
// same without the zoom (they drew only at 60 pixels a cell), version 2 without the baseline
// too.
// Copies of the first version, which earlier editors wrote and which are still read, are that
// level file uncompressed followed by a trailer: the tag, version (int32, 1), save count, and
// the checksum of every byte before it. leveltool reads either form as the level file it holds.

// The copy lies beside its level file, named after it (LevelFileNames.h): beside "Levels.dat",
// "Levels.recovery.dat".
inline constexpr char kRecoveryFileName[] = "Levels.recovery.dat";
// A copy the designer did not take, or that could not be used, is set aside under a name of its
// own with the time it was set aside and its number in the series:
// "Levels.recovery.2026-12-17_10-06-40.17.dat" beside "Levels.dat" ("castle.recovery.….dat"
// beside "castle.bin"). The newest kSetAsideCopiesKept by that number are kept (DatedFiles.h).
inline constexpr char kSetAsideRecoveryPrefix[] = "Levels.recovery.";
inline constexpr int kSetAsideCopiesKept = 10;

inline constexpr char kRecoveryTag[] = "LVLRECOV";  // without its terminating zero
inline constexpr std::size_t kRecoveryTagBytes = sizeof kRecoveryTag - 1;
inline constexpr std::int32_t kRecoveryVersion = 4;
inline constexpr std::int32_t kThirdRecoveryVersion = 3;
inline constexpr std::int32_t kSecondRecoveryVersion = 2;
inline constexpr std::int32_t kFirstRecoveryVersion = 1;
inline constexpr std::size_t kRecoveryChecksumBytes = 20;
inline constexpr std::size_t kRecoveryHeaderBytes = kRecoveryTagBytes + 6 * 4;  // 32
inline constexpr std::size_t kRecoveryBaselineBytes = 4 + 8 + 8 + 4 + 20;       // 44
inline constexpr std::size_t kRecoveryZoomBytes = 4;
// Where the trailer of a first-version copy starts: right after the 100 level blocks.
inline constexpr std::size_t kRecoveryTrailerOffset = LevelFileSize(kLevelCount);
inline constexpr std::size_t kRecoveryTrailerBytes =
    kRecoveryTagBytes + 4 + 4 + kRecoveryChecksumBytes;  // 36

// What the copy keeps besides the levels.
struct RecoveryState {
    std::int32_t levelsToSave = kFewestLevelsToSave;
    std::int32_t level = 0;  // the level shown, 0..99
    std::int32_t cursorColumn = kCursorStartX;
    std::int32_t cursorRow = kCursorStartY;
    // The level file that the work's saved levels are (the one a Load read or a Save wrote),
    // so that a restore over that same file, unchanged, takes it as saved again; none while the
    // saved levels are the reset ones of a start.
    LevelFileStamp baseline = {};
    // How near the picture showed the level.
    PictureZoom zoom = PictureZoom::Full;

    friend bool operator==(const RecoveryState&, const RecoveryState&) = default;
};

// The state within what the editor can show: a save count of 1 to 100 (as Load and Save take
// it), a level of the store, the cursor within its reach. A copy that passed its checksum holds
// what the editor wrote; this guards against one that was made otherwise.
RecoveryState UsableState(RecoveryState state);

enum class RecoveryFileProblem {
    Usable,
    NotACopy,    // neither form of a copy: a level file, or any other bytes
    Damaged,     // cut short, too long, unknown version, bad checksum, not what the writer
                 // writes (a level file that is not all 100 levels, a flag neither 0 nor 1,
                 // a zoom the editor has not)
    Missing,     // ReadRecoveryFile only: there is no file at the path
    Unreadable,  // ReadRecoveryFile only: there is something at the path but it cannot be read
};

// What the bytes of a file are as a recovery copy.
struct RecoveryFileCheck {
    RecoveryFileProblem problem = RecoveryFileProblem::NotACopy;
    std::int32_t version = 0;  // of a copy, Usable or Damaged, when it could be read
    RecoveryState state;       // when Usable: as stored, unchecked (see UsableState)
    QString damage;            // when Damaged: what is wrong, in a few words
};

// What the bytes are as a copy of either form, checksum included, and the level file it holds
// (the whole level file of 100 levels, decompressed). levelFile is set only when Usable.
RecoveryFileCheck UnpackRecoveryFile(std::span<const std::uint8_t> bytes, QByteArray& levelFile);

// Whether the bytes begin as the copy the editor writes now does (its tag comes first).
bool StartsAsRecoveryFile(std::span<const std::uint8_t> bytes);

// The bytes of a first-version copy's trailer, or whether bytes that start with a usable level
// file of 100 levels go on with one: for the level check, which reads such a copy as a level
// file.
RecoveryFileCheck CheckFirstVersionTrailer(std::span<const std::uint8_t> bytes);

// The whole copy, in the form the editor writes: all 100 levels of store (cells and counters, as
// they are) and state.
QByteArray EncodeRecoveryFile(const LevelStore& store, const RecoveryState& state);

// Fills store and state from a copy of either form; the state is made usable (UsableState).
// Everything is checked first: anything but Usable leaves both untouched.
RecoveryFileProblem DecodeRecoveryFile(std::span<const std::uint8_t> bytes, LevelStore& store,
                                       RecoveryState& state);

// Writes the copy to path through WriteFileAtomically: path afterwards holds the previous copy
// or the new one, never a part.
Result WriteRecoveryFile(const QString& path, const LevelStore& store, const RecoveryState& state);

// Reads and decodes the copy at path (see DecodeRecoveryFile): Missing when there is no file,
// Unreadable when it cannot be read (a folder, a FIFO, a link that leads nowhere, no
// permission), else what its bytes are. Only a regular file is read, and nothing is waited for.
// writtenAt (when given) gets the modification time of the file that was read, whatever it
// holds, for the window to show when the copy was made.
RecoveryFileProblem ReadRecoveryFile(const QString& path, LevelStore& store, RecoveryState& state,
                                     QDateTime* writtenAt = nullptr);

// The functions below work on the copy of the level file that names names (by default
// "Levels.dat") in folder.

// Moves the copy in folder aside, to a name of its own with the time (see
// kSetAsideRecoveryPrefix; a name that is taken gets "_2", ...), and removes the oldest
// set-aside copies beyond kSetAsideCopiesKept, never the one just set aside (see DatedFiles).
// Gives the name it went to; on failure the copy is where it was.
Result SetRecoveryFileAside(const QString& folder, QString& setAsideName,
                            const LevelFileNames& names = {});

// How the bytes of a copy reach the disk: WriteFileAtomically, unless a test wants a write to
// fail.
using RecoveryFileWriter = std::function<Result(const QString& path, QByteArrayView bytes)>;

// Writes store and state as a set-aside copy of their own in folder (named as above), for work
// about to be replaced, or left on a way out, that no other file holds. Gives the name it went
// to; setAsideName is left as it was when the copy could not be written.
Result WriteSetAsideCopy(const QString& folder, const LevelStore& store, const RecoveryState& state,
                         QString& setAsideName, const LevelFileNames& names = {},
                         const RecoveryFileWriter& writeFile = WriteFileAtomically);

// The set-aside copies in folder, newest first.
QStringList SetAsideCopies(const QString& folder, const LevelFileNames& names = {});

// Removes the copy in folder; true when there is none left (also when there was none).
[[nodiscard]] bool RemoveRecoveryFile(const QString& folder, const LevelFileNames& names = {});

}  // namespace LevelEditor
