#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "level/LevelCodec.h"
#include "level/LevelStore.h"
#include "level/Result.h"

namespace LevelEditor {

// File access of leveltool. Every failure comes back as one line that names the file.

// How messages name an input path: "-" is standard input.
QString DescribedInput(const QString& path);

// How messages name an output path: "-" is standard output.
QString DescribedOutput(const QString& path);

// What is wrong with path as the output of render, which writes PNG pictures: empty for a name
// ending in ".png" (in any case) and for "-", standard output; otherwise one line that says so.
QString PngOutputProblem(const QString& path);

// Reads the whole file at path ("-" is standard input).
Result ReadInput(const QString& path, QByteArray& bytes);

// Writes bytes to path ("-" is standard output); a file is written atomically, so that a
// failure never leaves a partial file behind and an existing file is replaced only when the
// new one is complete.
Result WriteOutput(const QString& path, const QByteArray& bytes);

// A level file read and decoded as the editor's Load would.
struct LoadedLevelFile {
    QByteArray bytes;
    LevelFileHeader header;
    std::unique_ptr<LevelStore> store;  // 19 MB: kept on the heap; not made by ReadLevelFileFrom
};

// Reads path and checks it with the editor's rules; a file the editor refuses is an error
// that says why, and text (such as the JSON form) is called text, with the import command that
// makes a level file of JSON.
Result LoadLevelFileFrom(const QString& path, LoadedLevelFile& file);

// The same reading and refusals, for commands that work on the file's bytes: the levels are not
// decoded (file.store stays empty).
Result ReadLevelFileFrom(const QString& path, LoadedLevelFile& file);

}  // namespace LevelEditor
