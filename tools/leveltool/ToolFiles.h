#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <optional>

#include "files/Result.h"
#include "level/LevelCodec.h"
#include "level/LevelStore.h"
#include "level/RecoveryFile.h"

namespace LevelEditor {

// File access of leveltool. Every failure comes back as one line that names the file.

// How messages name an input path, as Quoted shows it: "-" is standard input.
QString DescribedInput(const QString& path);

// How messages name an output path, as Quoted shows it: "-" is standard output.
QString DescribedOutput(const QString& path);

// Whether path names a PNG picture: a name ending in ".png" (in any case), or "-" for standard
// output.
bool IsPngOutput(const QString& path);

// What is wrong with path as the output of render, which writes PNG pictures: empty for a name
// ending in ".png" (in any case) and for "-", standard output; otherwise one line that says so.
QString PngOutputProblem(const QString& path);

// The most bytes leveltool reads of a level file or its JSON form: more than any holds (a file of
// 100 levels is 20 MB; its JSON form, with every field of every cell odd, 285 MiB), and a bound
// for what else it may be given, /dev/zero on standard input included.
inline constexpr qint64 kMostInputBytes = qint64{512} << 20;  // 512 MiB

// Reads the whole file at path ("-" is standard input), at most kMostInputBytes. A path must name
// a regular file (see ReadWholeFile); a pipe comes in on standard input.
Result ReadInput(const QString& path, QByteArray& bytes);

// Writes bytes to path ("-" is standard output); a file is written atomically, so that a
// failure never leaves a partial file behind and an existing file is replaced only when the
// new one is complete. Only a regular file is replaced, or one that a symbolic link there leads
// to; a device, a FIFO or a link to one is refused (see WriteFileAtomicallyThroughLink).
Result WriteOutput(const QString& path, const QByteArray& bytes);

// Refuses an output that is one of the files the command read, under any name: import-tmx
// w.world -o w.world would replace the world with a level file. "-" and a file that is not
// there yet are none of them.
Result OutputIsNoInput(const QString& output, const QStringList& inputs);

// A level file read and decoded as the editor's Load would.
struct LoadedLevelFile {
    QByteArray bytes;     // of the level file (for the editor's recovery copy: the one it holds)
    qint64 fileSize = 0;  // of the file that was read
    LevelFileHeader header;
    std::unique_ptr<LevelStore> store;  // 19 MB: kept on the heap; not made by ReadLevelFileFrom
    std::optional<RecoveryFileCheck> copy;  // when the file is the editor's recovery copy
};

// Reads path and checks it with the editor's rules; a file the editor refuses is an error
// that says why, and text (such as the JSON form) is called text, with the import command that
// makes a level file of JSON. The editor's recovery copy is taken as the level file it holds
// (decompressed); a damaged copy in the form the editor writes now is refused.
Result LoadLevelFileFrom(const QString& path, LoadedLevelFile& file);

// The same reading and refusals, for commands that work on the file's bytes: the levels are not
// decoded (file.store stays empty).
Result ReadLevelFileFrom(const QString& path, LoadedLevelFile& file);

// The same reading and refusals for a command that needs only level 1 (the thumbnail): of a
// level file only the header and the first level are read (kFirstLevelBytes; the file's size
// stands in for the rest of it in the check), so that a file padded to hundreds of MB costs what
// an unpadded one does. The editor's recovery copy, compressed, is read whole (at most the size
// of its larger form and a byte); standard input is read to its end. file.fileSize is the whole
// file's; file.bytes holds its start.
Result ReadFirstLevelFrom(const QString& path, LoadedLevelFile& file);

}  // namespace LevelEditor
