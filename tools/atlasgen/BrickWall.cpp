#include "BrickWall.h"

#include "ArtColors.h"
#include "AtlasLayout.h"
#include "Prng.h"

namespace LevelEditor::AtlasGen {

namespace {

constexpr int kCourseHeight = 15;
constexpr int kBrickLength = 30;
constexpr int kMortarWidth = 2;

struct BrickSpot {
    int course;
    int brickStart;  // left end of the brick, wrapped into [0, 60)
    int u;           // position inside the brick along its length
    int v;           // position inside the course from its top
};

BrickSpot LocateBrick(int x, int y) {
    const int course = y / kCourseHeight;
    const int shift = (course % 2) * (kBrickLength / 2);
    const int along = (x + kCellSize - shift) % kCellSize;
    const int brickIndex = along / kBrickLength;
    const int start = (brickIndex * kBrickLength + shift) % kCellSize;
    return {course, start, along % kBrickLength, y % kCourseHeight};
}

bool IsMortar(const BrickSpot& spot) {
    return spot.v < kMortarWidth || spot.u < kMortarWidth;
}

QRgb BrickPixel(const BrickStyle& style, const BrickSpot& spot, int x, int y) {
    // Each brick has its own tone, chosen by where it lies in the repeating pattern.
    const double tone = 0.82 + 0.32 * GrainAt(spot.course, spot.brickStart, style.salt);
    double grain = 0.93 + 0.14 * GrainAt(x, y, style.salt + 7);
    if (spot.v == kMortarWidth) {
        grain *= 1.12;  // a lit upper edge gives the brick some depth
    } else if (spot.v == kCourseHeight - 1 || spot.u == kBrickLength - 1) {
        grain *= 0.8;
    }
    return art::Scaled(style.brick, tone * grain).rgb();
}

QRgb MortarPixel(const BrickStyle& style, int x, int y) {
    return art::Scaled(style.mortar, 0.9 + 0.2 * GrainAt(x, y, style.salt + 13)).rgb();
}

}  // namespace

QImage PaintBrickWall(const BrickStyle& style) {
    QImage wall(kCellSize, kCellSize, QImage::Format_RGB32);
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            const BrickSpot spot = LocateBrick(x, y);
            wall.setPixel(
                x, y, IsMortar(spot) ? MortarPixel(style, x, y) : BrickPixel(style, spot, x, y));
        }
    }
    return wall;
}

QImage DarkWall() {
    return PaintBrickWall({qRgb(78, 46, 30), qRgb(4, 3, 3), 11});
}

QImage TerracottaWall() {
    return PaintBrickWall({qRgb(214, 104, 62), qRgb(140, 138, 134), 23});
}

}  // namespace LevelEditor::AtlasGen
