/*
 * Compresses and decompresses whole byte arrays, each in a single pass with no streaming loop.
 * Deflate sizes its buffer for the worst case and throws if it still fails, while Inflate expects
 * that its input may be bad and reports through Result. Inflate leaves out as it was unless the
 * whole stream was read.
 */
#include "files/Zlib.h"

#include <zlib.h>

#include <limits>
#include <new>

namespace LevelEditor {

QByteArray Deflate(QByteArrayView bytes, int level) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int result = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()),
                                 static_cast<uLong>(bytes.size()), level);
    if (result != Z_OK) {
        // Only a lack of memory gets here: compressBound leaves room for any input.
        throw std::bad_alloc();
    }
    // compress2 has set size to the length it wrote, which is usually below the bound.
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

Result Inflate(QByteArrayView in, ZlibWrapper wrapper, qsizetype size, QByteArray& out,
               const QString& expected) {
    const QString what =
        wrapper == ZlibWrapper::Gzip ? QStringLiteral("gzip") : QStringLiteral("zlib");
    // The size test is >= because the buffer below takes size + 1 bytes, and avail_out must hold
    // that number.
    if (in.size() > std::numeric_limits<uInt>::max() || size >= std::numeric_limits<uInt>::max()) {
        return Result::Failure(
            QStringLiteral("the %1 data holds more than %2").arg(what, expected));
    }
    z_stream stream{};
    // Adding 16 makes zlib expect a gzip header and trailer; plain MAX_WBITS expects a zlib one.
    const int windowBits = wrapper == ZlibWrapper::Gzip ? MAX_WBITS + 16 : MAX_WBITS;
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        return Result::Failure(QStringLiteral("cannot start decompression"));
    }
    // One byte more of room tells data that is too long from data that fits.
    QByteArray inflated(size + 1, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(inflated.data());
    stream.avail_out = static_cast<uInt>(inflated.size());
    const int result = inflate(&stream, Z_FINISH);
    const auto produced = static_cast<qsizetype>(stream.total_out);
    inflateEnd(&stream);
    // Comes before the look at result: with size 10 and 12 bytes of data, inflate fills all 11 and
    // gives no Z_STREAM_END, which would otherwise read as invalid data.
    if (produced > size) {
        return Result::Failure(
            QStringLiteral("the %1 data holds more than %2").arg(what, expected));
    }
    if (result != Z_STREAM_END) {
        return Result::Failure(QStringLiteral("not valid %1 data").arg(what));
    }
    inflated.truncate(produced);
    out = std::move(inflated);
    return {};
}

}  // namespace LevelEditor
