/*
 * Turns a region of cells into its binary and text clipboard forms and reads both back. Both
 * writers first check that the region is whole and return nothing if it is not. Both readers fill
 * a local region and move it into the caller's once everything has passed, so a refusal changes
 * nothing there. The binary reader checks the complete header, including the exact length, before
 * it touches a cell record. The text reader limits the length, parses the JSON and then checks
 * sizes, origins and the grid in that order.
 */
#include "exchange/RegionFormats.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

#include "exchange/CellJson.h"
#include "files/Counted.h"
#include "level/LevelCodec.h"
#include "level/LevelFileFormat.h"

namespace LevelEditor {

namespace {

// ---- the exact form ----

constexpr std::size_t kTagBytes = sizeof kRegionTag - 1;
// Each offset builds on the one before: the tag takes 8 bytes, so the version is at 8, width at
// 12, height at 16, origin column at 20, origin row at 24, and the cells begin at 28.
constexpr std::size_t kVersionOffset = kTagBytes;
constexpr std::size_t kWidthOffset = kVersionOffset + 4;
constexpr std::size_t kHeightOffset = kWidthOffset + 4;
constexpr std::size_t kOriginColumnOffset = kHeightOffset + 4;
constexpr std::size_t kOriginRowOffset = kOriginColumnOffset + 4;
constexpr std::size_t kHeaderBytes = kOriginRowOffset + 4;  // 28

bool SizeFits(int size) {
    return size >= 1 && size <= kGridSize;
}

// The first column (or row) a region of the given width (or height) may be taken from; the
// last is kGridSize - size, so that the region lies within the grid.
bool OriginFits(int origin, int size) {
    // The size must already have passed SizeFits. Comparing with kGridSize - size, rather than
    // adding origin and size, cannot overflow however large an origin the input holds. A width of
    // 12 in the grid of 90 allows origins 0 to 78.
    return origin >= 0 && origin <= kGridSize - size;
}

// What both forms can hold: a region that lies within the grid and holds all its cells.
bool IsWhole(const Region& region) {
    // The order matters: once both sizes are known to be 1..90, the product in the last test is at
    // most 8100, so it neither overflows nor turns negative before the cast.
    return SizeFits(region.width) && SizeFits(region.height) &&
           OriginFits(region.originColumn, region.width) &&
           OriginFits(region.originRow, region.height) &&
           region.cells.size() == static_cast<std::size_t>(region.width * region.height);
}

// An origin of 80 with a width of 12 gives "80 is outside 0..78 (width is 12)"; the callers put
// the name of the field in front or report it as the place.
QString OriginProblem(int origin, int size, const char* sizeName) {
    return QString("%1 is outside 0..%2 (%3 is %4)")
        .arg(origin)
        .arg(kGridSize - size)
        .arg(sizeName)
        .arg(size);
}

// Expects sizes that have passed SizeFits, since a negative one would wrap in the unsigned
// product. A region of 2 x 3 cells takes 28 + 6 * 25 = 178 bytes.
std::size_t EncodedBytes(int width, int height) {
    return kHeaderBytes + static_cast<std::size_t>(width) * height * kCellRecordBytes;
}

// The writer stores the direction and the marks as 0 or 1 only; a record with another value was
// not written by it, and would not be written back as it was read.
QString StrayFlag(const std::uint8_t* record) {
    static constexpr struct {
        std::size_t offset;
        const char* name;
    } kFlags[] = {{kRecordEnemyDirection, "enemy direction"},
                  {kRecordPlatformMark, "platform mark"},
                  {kRecordBabyMark, "baby mark"}};
    // The first stray field in the order of the table is the one named; an empty string means that
    // the record is acceptable.
    for (const auto& flag : kFlags) {
        const std::int32_t value = TakeInt32(record + flag.offset);
        if (value != 0 && value != 1) {
            return QString("the %1 is stored as %2, where only 0 and 1 are written")
                .arg(flag.name)
                .arg(value);
        }
    }
    return {};
}

// The header's refusals, in the order of its fields; empty when the header is sound.
QString HeaderProblem(const std::uint8_t* data, std::size_t size) {
    // The length is tested first so that memcmp does not read past the end of a short or empty
    // input.
    if (size < kTagBytes || std::memcmp(data, kRegionTag, kTagBytes) != 0) {
        return QString("not a region: it does not begin with \"%1\"").arg(kRegionTag);
    }
    // From here on all header fields lie within the data, so they can be taken without further
    // length checks.
    if (size < kHeaderBytes) {
        return QString("cut short: %1, where the header alone has %2")
            .arg(Counted(static_cast<qint64>(size), "byte", "bytes"))
            .arg(kHeaderBytes);
    }
    if (const std::int32_t version = TakeInt32(data + kVersionOffset); version != kRegionVersion) {
        return QString("unknown version %1").arg(version);
    }
    const std::int32_t width = TakeInt32(data + kWidthOffset);
    const std::int32_t height = TakeInt32(data + kHeightOffset);
    if (!SizeFits(width)) {
        return QString("width %1 is outside 1..%2").arg(width).arg(kGridSize);
    }
    if (!SizeFits(height)) {
        return QString("height %1 is outside 1..%2").arg(height).arg(kGridSize);
    }
    // The origins are judged against width and height, so those two have to be accepted first.
    if (const std::int32_t column = TakeInt32(data + kOriginColumnOffset);
        !OriginFits(column, width)) {
        return "origin column " + OriginProblem(column, width, "width");
    }
    if (const std::int32_t row = TakeInt32(data + kOriginRowOffset); !OriginFits(row, height)) {
        return "origin row " + OriginProblem(row, height, "height");
    }
    // The length must match exactly. That lets DecodeRegion step through width * height records
    // without a bounds check, and it refuses trailing bytes that would otherwise be dropped
    // silently.
    if (const std::size_t expected = EncodedBytes(width, height); size != expected) {
        return QString("%1: %2, where a region of %3 x %4 cells has %5")
            .arg(size < expected ? "cut short" : "too long")
            .arg(Counted(static_cast<qint64>(size), "byte", "bytes"))
            .arg(width)
            .arg(height)
            .arg(expected);
    }
    return {};
}

// ---- the text form ----

ConstCellRows RowsOf(const Region& region) {
    // The spans point into region.cells, so they hold only while that vector lives and is not
    // resized. With a width of 12, row 2 covers cells 24 to 35.
    ConstCellRows rows;
    for (int row = 0; row < region.height; ++row) {
        rows.push_back(std::span(region.cells).subspan(row * region.width, region.width));
    }
    return rows;
}

CellRows RowsOf(Region& region) {
    CellRows rows;
    for (int row = 0; row < region.height; ++row) {
        rows.push_back(std::span(region.cells).subspan(row * region.width, region.width));
    }
    return rows;
}

// Reads a region's text, stopping at the first thing that is wrong.
class RegionTextReader : public JsonCellReader {
public:
    // Fills region as it goes and may leave it half-filled on failure, so the caller passes a
    // scratch one. The sizes are read before the origins because each origin's range depends on
    // its size.
    bool Read(const QJsonObject& object, Region& region) {
        if (!HasExactly(object, "",
                        {"width", "height", "originColumn", "originRow", "tiles", "cells"}) ||
            !IntegerWithin(object, "", "width", 1, kGridSize, region.width) ||
            !IntegerWithin(object, "", "height", 1, kGridSize, region.height) ||
            !Origin(object, "originColumn", region.width, "width", region.originColumn) ||
            !Origin(object, "originRow", region.height, "height", region.originRow)) {
            return false;
        }
        // The cells must exist before RowsOf takes spans of them, and they start as reset cells
        // because the text lists just those that differ from one.
        region.cells.assign(static_cast<std::size_t>(region.width * region.height), kResetCell);
        return ReadGrid(object, "", RowsOf(region));
    }

private:
    bool Origin(const QJsonObject& object, const QString& key, int size, const char* sizeName,
                int& out) {
        // Read into a local first, so that out receives nothing but an origin within range.
        std::int32_t origin = 0;
        if (!Integer(object, "", key, origin)) {
            return false;
        }
        if (!OriginFits(origin, size)) {
            return Fail(key, OriginProblem(origin, size, sizeName));
        }
        out = origin;
        return true;
    }
};

}  // namespace

QByteArray EncodeRegion(const Region& region) {
    if (!IsWhole(region)) {
        return {};
    }
    // The full size is allocated up front, so the writes below go to fixed places; the records
    // then fill exactly what follows the header.
    QByteArray bytes(static_cast<qsizetype>(EncodedBytes(region.width, region.height)), '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    std::memcpy(out, kRegionTag, kTagBytes);
    PutInt32(out + kVersionOffset, kRegionVersion);
    PutInt32(out + kWidthOffset, region.width);
    PutInt32(out + kHeightOffset, region.height);
    PutInt32(out + kOriginColumnOffset, region.originColumn);
    PutInt32(out + kOriginRowOffset, region.originRow);
    out += kHeaderBytes;
    for (const LevelCell& cell : region.cells) {
        EncodeCellRecord(cell, out);
        out += kCellRecordBytes;
    }
    return bytes;
}

Result DecodeRegion(QByteArrayView bytes, Region& region) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto size = static_cast<std::size_t>(bytes.size());
    // Has to pass before the header fields are taken again below: they are read there without any
    // checks.
    if (const QString problem = HeaderProblem(data, size); !problem.isEmpty()) {
        return Result::Failure(problem);
    }
    Region read;
    read.width = TakeInt32(data + kWidthOffset);
    read.height = TakeInt32(data + kHeightOffset);
    read.originColumn = TakeInt32(data + kOriginColumnOffset);
    read.originRow = TakeInt32(data + kOriginRowOffset);
    read.cells.reserve(static_cast<std::size_t>(read.width * read.height));
    const std::uint8_t* record = data + kHeaderBytes;
    for (int row = 0; row < read.height; ++row) {
        for (int column = 0; column < read.width; ++column) {
            // The record is checked before it is decoded, and the message counts column and row
            // from 0 within the region, not within the grid.
            if (const QString stray = StrayFlag(record); !stray.isEmpty()) {
                return Result::Failure(
                    QString("column %1, row %2: %3").arg(column).arg(row).arg(stray));
            }
            read.cells.push_back(DecodeCellRecord(record));
            record += kCellRecordBytes;
        }
    }
    // Reached only when every record was accepted, which keeps the caller's region unchanged on
    // refusal.
    region = std::move(read);
    return {};
}

QByteArray RegionText(const Region& region) {
    if (!IsWhole(region)) {
        return {};
    }
    QJsonObject object{
        {"width", region.width},
        {"height", region.height},
        {"originColumn", region.originColumn},
        {"originRow", region.originRow},
    };
    PutGridJson(RowsOf(region), object);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Works from a count alone, so a caller can refuse a text before converting it. Passing here does
// not settle the matter: characters may take several bytes each, so ReadRegionText measures the
// bytes again.
Result CheckRegionTextLength(qint64 characters) {
    if (characters > kMostRegionTextBytes) {
        return Result::Failure(QString("%1, more than the text of any region (at most %2)")
                                   .arg(Counted(characters, "character", "characters"))
                                   .arg(Counted(kMostRegionTextBytes, "byte", "bytes")));
    }
    return {};
}

Result ReadRegionText(const QByteArray& text, Region& region) {
    // Tested before parsing, so an oversized text costs no parser work.
    if (text.size() > kMostRegionTextBytes) {
        return Result::Failure(QString("%1, more than the text of any region (at most %2)")
                                   .arg(Counted(text.size(), "byte", "bytes"))
                                   .arg(Counted(kMostRegionTextBytes, "byte", "bytes")));
    }
    QJsonObject object;
    if (Result parsed = ParseJsonObject(text, object); !parsed) {
        return parsed;
    }
    RegionTextReader reader;
    Region read;
    if (!reader.Read(object, read)) {
        return Result::Failure(reader.Error());
    }
    region = std::move(read);
    return {};
}

}  // namespace LevelEditor
