#pragma once

#include <array>

namespace LevelEditor::AtlasGen {

// Where everything sits in the 540 x 540 atlas: a grid of 9 x 9 cells of 60 x 60 pixels.
inline constexpr int kCellSize = 60;
inline constexpr int kGridCells = 9;
inline constexpr int kAtlasSize = kCellSize * kGridCells;

struct AtlasCell {
    int column;
    int row;
};

struct TileCell {
    char code;
    AtlasCell cell;
};

// The tile picture cells. "F" and "N" share one cell, so only "F" is listed.
inline constexpr std::array<TileCell, 42> kTileCells{{
    {'S', {1, 0}}, {'s', {2, 0}}, {'1', {3, 0}}, {'2', {4, 0}}, {'3', {5, 0}}, {'4', {6, 0}},
    {'5', {7, 0}}, {'0', {8, 0}}, {'6', {1, 1}}, {'7', {2, 1}}, {'8', {3, 1}}, {'9', {4, 1}},
    {'a', {5, 1}}, {'d', {6, 1}}, {'G', {7, 1}}, {'R', {8, 1}}, {'V', {0, 2}}, {'K', {1, 2}},
    {'B', {2, 2}}, {'L', {3, 2}}, {'C', {4, 2}}, {'E', {5, 2}}, {'Y', {6, 2}}, {'Z', {7, 2}},
    {'T', {8, 2}}, {'A', {5, 3}}, {'X', {6, 3}}, {'I', {7, 3}}, {'U', {8, 3}}, {'q', {5, 4}},
    {'w', {6, 4}}, {'F', {7, 4}}, {'O', {8, 4}}, {'r', {5, 5}}, {'t', {6, 5}}, {'y', {7, 5}},
    {'u', {8, 5}}, {'e', {5, 6}}, {'M', {7, 6}}, {'m', {8, 6}}, {'i', {2, 7}}, {'o', {2, 8}},
}};

enum class SpriteFigure {
    Cursor,
    Platform,
    Bottle,
    Pacifier,
    Nappy,
    Rattle,
    Beetle,
    Insect,
    Iron,
    Bat,
    Ghost,
    Teapot,
    Baby,
};

// The sprite's name as people call it, in lower case ("insect").
constexpr const char* SpriteName(SpriteFigure figure) {
    switch (figure) {
        case SpriteFigure::Cursor:
            return "cursor";
        case SpriteFigure::Platform:
            return "platform";
        case SpriteFigure::Bottle:
            return "bottle";
        case SpriteFigure::Pacifier:
            return "pacifier";
        case SpriteFigure::Nappy:
            return "nappy";
        case SpriteFigure::Rattle:
            return "rattle";
        case SpriteFigure::Beetle:
            return "beetle";
        case SpriteFigure::Insect:
            return "insect";
        case SpriteFigure::Iron:
            return "iron";
        case SpriteFigure::Bat:
            return "bat";
        case SpriteFigure::Ghost:
            return "ghost";
        case SpriteFigure::Teapot:
            return "teapot";
        case SpriteFigure::Baby:
            return "baby";
    }
    return "";
}

// Each sprite keeps its mask in the cell directly below its image.
struct SpriteCell {
    SpriteFigure figure;
    AtlasCell image;
};

inline constexpr std::array<SpriteCell, 13> kSpriteCells{{
    {SpriteFigure::Cursor, {0, 7}},
    {SpriteFigure::Platform, {0, 3}},
    {SpriteFigure::Bottle, {1, 3}},
    {SpriteFigure::Pacifier, {2, 3}},
    {SpriteFigure::Nappy, {3, 3}},
    {SpriteFigure::Rattle, {4, 3}},
    {SpriteFigure::Beetle, {0, 5}},
    {SpriteFigure::Insect, {1, 5}},
    {SpriteFigure::Iron, {2, 5}},
    {SpriteFigure::Bat, {3, 5}},
    {SpriteFigure::Ghost, {4, 5}},
    {SpriteFigure::Teapot, {1, 7}},
    {SpriteFigure::Baby, {0, 0}},
}};

constexpr AtlasCell MaskCellOf(AtlasCell image) {
    return {image.column, image.row + 1};
}

// Cells nothing reads; they hold flat areas of maroon and light grey.
inline constexpr std::array<AtlasCell, 13> kUnusedCells{{
    {6, 6},
    {3, 7},
    {4, 7},
    {5, 7},
    {6, 7},
    {7, 7},
    {8, 7},
    {3, 8},
    {4, 8},
    {5, 8},
    {6, 8},
    {7, 8},
    {8, 8},
}};

}  // namespace LevelEditor::AtlasGen
