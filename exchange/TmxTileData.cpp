/*
 * Turns the text of a tile layer into numbers, either by parsing comma-separated fields or by
 * joining base64 bytes, inflated first if compressed, four to a tile. The encoding picks the way,
 * and both compare the amount of data with count before they resize gids. A bad CSV field is found
 * only after that, so gids holds a usable layer only on success.
 */
#include "exchange/TmxTileData.h"

#include <QByteArray>
#include <QStringView>

#include "files/MessageText.h"
#include "files/Zlib.h"

namespace LevelEditor {

namespace {

Result CountMismatch(std::size_t expected, qsizetype found) {
    return Result::Failure(QString("expected %1 tiles, found %2").arg(expected).arg(found));
}

// The fields are counted before any is decoded, so that text of any length costs no more memory
// than the map's tiles.
Result DecodeCsv(QStringView text, std::size_t count, std::vector<std::uint32_t>& gids) {
    text = text.trimmed();
    // One more field than commas: 8100 tiles need 8099 commas. Empty text counts as one field, and
    // a trailing comma adds an empty one.
    const auto found = static_cast<std::size_t>(text.count(u',')) + 1;
    if (found != count) {
        return CountMismatch(count, static_cast<qsizetype>(found));
    }
    gids.resize(count);
    qsizetype start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        qsizetype end = text.indexOf(u',', start);
        // No comma follows the last field, so it runs to the end of the text.
        if (end < 0) {
            end = text.size();
        }
        // Trimming each field removes the line breaks between rows, which toUInt would otherwise
        // have to parse.
        const QStringView field = text.sliced(start, end - start).trimmed();
        bool ok = false;
        gids[i] = field.toUInt(&ok);
        if (!ok) {
            return Result::Failure(
                QString("tile %1: \"%2\" is no tile number").arg(i + 1).arg(Quoted(field, 20)));
        }
        start = end + 1;
    }
    return {};
}

Result DecodeBase64(const QString& text, const QString& compression, std::size_t count,
                    std::vector<std::uint32_t>& gids) {
    if (compression == "zstd") {
        return Result::Failure(
            "zstd compression is not read; in Tiled, choose Map > Map Properties > Tile Layer "
            "Format: CSV or Base64 (zlib)");
    }
    if (!compression.isEmpty() && compression != "zlib" && compression != "gzip") {
        return Result::Failure(QString("unknown compression \"%1\"").arg(Quoted(compression, 20)));
    }
    // Tiled reads base64 broken into lines (or indented) as well: white space is no data.
    QByteArray base64 = text.toLatin1();
    base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    // Without the abort option Qt skips characters outside the base64 alphabet, and damaged text
    // would decode to shifted tiles instead of failing.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return Result::Failure("not valid base64");
    }
    const qsizetype size = static_cast<qsizetype>(count * 4);
    QByteArray bytes;
    if (compression.isEmpty()) {
        bytes = *decoded;
    } else if (const Result inflated =
                   Inflate(*decoded, compression == "gzip" ? ZlibWrapper::Gzip : ZlibWrapper::Zlib,
                           size, bytes, QStringLiteral("the map's tiles"));
               !inflated) {
        return inflated;
    }
    // Uncompressed data has met no size test before this one. The division turns bytes back into
    // tiles for the message: 32399 bytes are reported as 8099 tiles.
    if (bytes.size() != size) {
        return CountMismatch(count, bytes.size() / 4);
    }
    gids.resize(count);
    // Unsigned, so that a byte of 0x80 or more is not sign-extended; the bytes 05 00 00 80 become
    // 0x80000005.
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (std::size_t i = 0; i < count; ++i, in += 4) {
        // Little-endian, as Tiled writes them.
        gids[i] = std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16 |
                  std::uint32_t{in[3]} << 24;
    }
    return {};
}

}  // namespace

Result DecodeTmxTileData(const QString& encoding, const QString& compression, const QString& text,
                         std::size_t count, std::vector<std::uint32_t>& gids) {
    if (encoding == "csv") {
        if (!compression.isEmpty()) {
            return Result::Failure("CSV tile data cannot be compressed");
        }
        return DecodeCsv(text, count, gids);
    }
    if (encoding == "base64") {
        return DecodeBase64(text, compression, count, gids);
    }
    return Result::Failure(QString("unknown encoding \"%1\"").arg(Quoted(encoding, 20)));
}

}  // namespace LevelEditor
