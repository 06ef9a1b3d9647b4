#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "files/Result.h"

namespace LevelEditor {

// zlib's own streams, for whatever the editor and its formats compress.

enum class ZlibWrapper {
    Zlib,  // RFC 1950, what deflate writes
    Gzip,  // RFC 1952
};

// bytes compressed at the given zlib level (1, the quickest, to 9) into a zlib (RFC 1950)
// stream.
QByteArray Deflate(QByteArrayView bytes, int level);

// Inflates a stream that must give at most size bytes into out. Decompression stops one byte
// past size, so no input can make it take more memory than that. A stream that holds more, or
// is no valid stream, fails with what is wrong: "the zlib data holds more than <expected>",
// "not valid gzip data".
Result Inflate(QByteArrayView in, ZlibWrapper wrapper, qsizetype size, QByteArray& out,
               const QString& expected);

}  // namespace LevelEditor
