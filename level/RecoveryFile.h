#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

#include "level/GameRules.h"
#include "level/LevelFileFormat.h"
#include "level/LevelStore.h"
#include "level/Result.h"

namespace LevelEditor {

// The recovery copy: while there are unsaved changes the editor keeps all 100 levels and the
// save count in a file beside "Levels.dat", so that a crash or a closed window loses nothing.
//
// The copy is a complete level file of all 100 levels (what EncodeLevelFile(store, 100)
// writes), so leveltool and Load read it as one, followed by a trailer after the last level
// block, little-endian like the rest:
//   tag "LVLRECOV" (8 bytes), version (int32, 1), save count (int32), and the BLAKE2b-160
//   checksum of every byte before it (20 bytes; `b2sum -l 160` gives the same).

// Relative to the folder of "Levels.dat".
inline constexpr char kRecoveryFileName[] = "Levels.recovery.dat";
// Where a copy the user did not take is kept, in case it was wanted after all.
inline constexpr char kSetAsideRecoveryFileName[] = "Levels.recovery.old.dat";

inline constexpr char kRecoveryTag[] = "LVLRECOV";  // without its terminating zero
inline constexpr std::size_t kRecoveryTagBytes = sizeof kRecoveryTag - 1;
inline constexpr std::int32_t kRecoveryVersion = 1;
inline constexpr std::size_t kRecoveryChecksumBytes = 20;
inline constexpr std::size_t kRecoveryTrailerBytes =
    kRecoveryTagBytes + 4 + 4 + kRecoveryChecksumBytes;  // 36
// Where the trailer starts: right after the 100 level blocks.
inline constexpr std::size_t kRecoveryTrailerOffset = LevelFileSize(kLevelCount);
inline constexpr std::size_t kRecoveryFileBytes =
    kRecoveryTrailerOffset + kRecoveryTrailerBytes;  // 20,251,244

enum class RecoveryFileProblem {
    Usable,
    NotACopy,    // a level file without the trailer, or other bytes where the trailer goes
    Damaged,     // too short, wrong size, unknown version, bad checksum, not what the writer
                 // writes (not a usable level file, not all 100 levels, a flag neither 0 nor 1)
    Missing,     // ReadRecoveryFile only: there is no file at the path
    Unreadable,  // ReadRecoveryFile only: there is something at the path but it cannot be read
};

// What the bytes of a file are as a recovery copy.
struct RecoveryFileCheck {
    RecoveryFileProblem problem = RecoveryFileProblem::NotACopy;
    std::int32_t levelsToSave = 0;  // the save count, when Usable
    QString damage;                 // when Damaged: what is wrong, in a few words
};

// Looks at the bytes without decoding any level.
RecoveryFileCheck CheckRecoveryFile(std::span<const std::uint8_t> bytes);

// The whole copy: all 100 levels of store (cells and counters, as they are) and levelsToSave.
QByteArray EncodeRecoveryFile(const LevelStore& store, std::int32_t levelsToSave);

// Fills store and levelsToSave from a copy. Everything is checked first: anything but Usable
// leaves both untouched. What is Usable is exactly what EncodeRecoveryFile writes, so it
// encodes back to the same bytes.
RecoveryFileProblem DecodeRecoveryFile(std::span<const std::uint8_t> bytes, LevelStore& store,
                                       std::int32_t& levelsToSave);

// Writes the copy to path through WriteFileAtomically: path afterwards holds the previous copy
// or the new one, never a part.
Result WriteRecoveryFile(const QString& path, const LevelStore& store, std::int32_t levelsToSave);

// Reads and decodes the copy at path (see DecodeRecoveryFile): Missing when there is no file,
// Unreadable when it cannot be read (a folder, no permission), else what its bytes are.
// writtenAt (when given) gets the modification time of the file that was read, whatever it
// holds, for the window to show when the copy was made.
RecoveryFileProblem ReadRecoveryFile(const QString& path, LevelStore& store,
                                     std::int32_t& levelsToSave, QDateTime* writtenAt = nullptr);

// Renames the copy in folder to kSetAsideRecoveryFileName, replacing an older one there in one
// step. On failure the copy is where it was.
Result SetRecoveryFileAside(const QString& folder);

// Removes the copy in folder; true when there is none left (also when there was none).
[[nodiscard]] bool RemoveRecoveryFile(const QString& folder);

}  // namespace LevelEditor
