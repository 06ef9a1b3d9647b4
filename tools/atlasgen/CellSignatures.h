#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <string>

#include "AtlasLayout.h"

namespace LevelEditor::AtlasGen {

// A cell's picture in brief: a 3 x 3 thumbnail, the mean colour of each 20 x 20 block of the
// cell, rows from the top, each channel's mean rounded to a whole number. Coarse enough that a
// retouch or a small palette shift hardly moves it, fine enough to tell every used cell of the
// atlas from every other one. atlas_art_test computes the same from the committed atlas.
inline constexpr int kSignatureBlocks = 3;
inline constexpr int kSignatureBlockSize = kCellSize / kSignatureBlocks;

using CellThumbnail = std::array<QRgb, kSignatureBlocks * kSignatureBlocks>;

CellThumbnail ThumbnailOf(const QImage& atlas, AtlasCell cell);

// The text of AtlasSignatures.h: the thumbnail of every used cell of `atlas` (tile pictures,
// sprite images and sprite masks), each with a comment that names the cell.
std::string SignatureHeader(const QImage& atlas);

}  // namespace LevelEditor::AtlasGen
