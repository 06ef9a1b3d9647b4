#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

#include "files/Result.h"
#include "regions/Region.h"

namespace LevelEditor {

// The two forms in which a region goes onto the system clipboard: an exact one that editors read
// from each other, and a text one for text editors and other programs. Both hold every value a
// cell can hold, and where the region was taken from. A region of either form is 1..90 x 1..90
// cells and lies within the grid where it was taken from (origin column + width <= 90, and the
// same for rows).

// The MIME type of the exact form on the system clipboard.
inline constexpr char kRegionMimeType[] = "application/x-level-editor-region";

// The exact form, little-endian:
//   the tag "LVREGION" (8 bytes), version (int32, 1), width, height, origin column, origin row
//   (int32 each), then width * height cell records of the level file's 25-byte layout
//   (LevelFileFormat.h), row after row; the direction and the marks as 0 or 1.
inline constexpr char kRegionTag[] = "LVREGION";  // without its terminating zero
inline constexpr std::int32_t kRegionVersion = 1;

// The exact form of region; empty for a region that is not one of 1..90 x 1..90 cells within
// the grid, holding width * height cells (nothing that could be read back).
QByteArray EncodeRegion(const Region& region);

// Reads the exact form. Refuses with one line saying what is wrong (not a region, an unknown
// version, a size outside 1..90, an origin that puts it past the grid, cut short or too long, a
// flag stored as neither 0 nor 1); region is left as it was on refusal.
Result DecodeRegion(QByteArrayView bytes, Region& region);

// The text form: JSON as leveltool's export writes a level (see CellJson.h):
//   {"width", "height", "originColumn", "originRow": int, "tiles": height strings of width
//    characters, "cells": the cells whose fields other than the tile differ from a reset cell,
//    with "row" and "column" within the region}
// Keys come out in alphabetical order, as QJsonDocument writes them; the reader takes them, and
// the listed cells, in any order. Empty for a region EncodeRegion would not encode.
QByteArray RegionText(const Region& region);

// Text of more than this many bytes is no region's: the text of the largest region, every cell
// listed with the longest numbers, is about 2.4 MB as this program writes it; the rest leaves
// room for another program's layout, while a paste of some large unrelated text costs nothing.
inline constexpr qsizetype kMostRegionTextBytes = 16 * 1024 * 1024;

// Refuses a text of more characters than kMostRegionTextBytes before anything is done with it
// (converted, copied, parsed): a character takes at least one byte in UTF-8, so such a text is
// no region's whatever it holds.
Result CheckRegionTextLength(qint64 characters);

// Reads the text form. Text that is not this form (any other text, JSON of another shape) is
// refused with one line that names the place and what is wrong ("not valid JSON at line 3,
// column 17: ...", "tiles[2]: expected 12 characters, found 11"); region is left as it was on
// refusal.
Result ReadRegionText(const QByteArray& text, Region& region);

}  // namespace LevelEditor
