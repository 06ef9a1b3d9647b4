/*
 * Draws the changed levels of a diff as one sheet, a row for each level. Every pool task decodes
 * one level block into a grid, has the caller's picture function draw it, scales the result down
 * and frames the changed cells. The calling thread waits for all tasks, then paints the thumbnails
 * and their labels onto the sheet. Both sides of a row use the same list of changed cells, so
 * their frames lie in the same places.
 */
#include "pack/DiffPicture.h"

#include <QFont>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <memory>

#include "render/LevelPicture.h"
#include "render/LevelSheet.h"

namespace LevelEditor {

namespace {

// The division has to come out whole (270 / 90 = 3): FrameChangedCells finds a cell's pixels by
// multiplying with this side, and a remainder would let the frames drift away from the cells.
constexpr int kCellSide = kSheetThumbnailSize / kGridSize;  // 3 pixels
constexpr int kRowHeight = kSheetThumbnailSize + kSheetLabelHeight + kSheetGap;
// One gap at the left edge, then two pictures with a gap to the right of each: 540 pixels and
// three gaps.
constexpr int kPictureWidth = kSheetGap + 2 * (kSheetThumbnailSize + kSheetGap);
const QColor kBackground(32, 32, 32);
const QColor kLabelColour(224, 224, 224);

// A level's cells as the drawing takes them; 162 kB, kept off the stack of a pool's thread.
struct DecodedGrid {
    LevelGrid cells;
};

void DecodeGrid(LevelBlock block, LevelGrid& grid) {
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            grid[row][column] = BlockCell(block, row, column);
        }
    }
}

void PutFramePixel(QImage& thumbnail, int x, int y) {
    // The frame of a cell at the level's edge falls one pixel outside the picture. Those pixels
    // are dropped, so such a cell has no line on that side.
    if (x >= 0 && y >= 0 && x < thumbnail.width() && y < thumbnail.height()) {
        thumbnail.setPixel(x, y, kChangedCellFrame);
    }
}

// A one-pixel frame around the changed cells, just outside them and only where they meet cells
// that did not change: a run of changed cells gets one frame, and what every changed cell shows
// stays visible.
void FrameChangedCells(QImage& thumbnail, const std::vector<bool>& changed) {
    // A neighbour outside the grid counts as unchanged. The range tests stand first, so changed is
    // never indexed out of bounds; row 2, column 5 is element 2 * 90 + 5 = 185.
    const auto open = [&](int row, int column) {
        return row < 0 || column < 0 || row >= kGridSize || column >= kGridSize ||
               !changed[static_cast<std::size_t>(row * kGridSize + column)];
    };
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            if (open(row, column)) {
                continue;
            }
            const int left = column * kCellSide;
            const int top = row * kCellSide;
            // The lines above and below reach round the outer corners.
            const int first = open(row, column - 1) ? left - 1 : left;
            // A cell changed alone in column 10 has left = 30, and its lines run from x = 29 to
            // 33, over both corners. If column 11 changed too, they stop at 32 and that cell goes
            // on at 33.
            const int last = open(row, column + 1) ? left + kCellSide : left + kCellSide - 1;
            for (int x = first; x <= last; ++x) {
                if (open(row - 1, column)) {
                    PutFramePixel(thumbnail, x, top - 1);
                }
                if (open(row + 1, column)) {
                    PutFramePixel(thumbnail, x, top + kCellSide);
                }
            }
            // The side lines span only the cell's own three pixel rows; the corners belong to the
            // lines above and below.
            for (int y = top; y < top + kCellSide; ++y) {
                if (open(row, column - 1)) {
                    PutFramePixel(thumbnail, left - 1, y);
                }
                if (open(row, column + 1)) {
                    PutFramePixel(thumbnail, left + kCellSide, y);
                }
            }
        }
    }
}

QImage Thumbnail(LevelBlock block, const std::vector<bool>& changed,
                 const std::function<QImage(const LevelGrid&)>& picture) {
    const auto grid = std::make_unique<DecodedGrid>();
    DecodeGrid(block, grid->cells);
    // Frames are drawn after the scaling, which keeps them one pixel wide. In Format_RGB32
    // setPixel takes a colour, where an indexed format would take a place in the colour table.
    QImage thumbnail =
        ScaledPicture(picture(grid->cells), double(kSheetThumbnailSize) / kLevelPictureSize)
            .convertToFormat(QImage::Format_RGB32);
    FrameChangedCells(thumbnail, changed);
    return thumbnail;
}

}  // namespace

QImage DrawDiffPicture(const LevelBlocks& before, const LevelBlocks& after,
                       const std::vector<ChangedLevel>& levels, int jobs,
                       const std::function<QImage(const LevelGrid&)>& picture) {
    // Two pictures per level: before at 2 * i, after at 2 * i + 1.
    std::vector<QImage> thumbnails(2 * levels.size());
    QThreadPool pool;
    // A jobs value of 0 or less counts as one thread.
    pool.setMaxThreadCount(std::max(jobs, 1));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Each task writes only its own element of a vector that already has its full size, so no
        // lock is needed. The index is captured by value because the loop moves on while tasks
        // wait; the references hold until waitForDone below.
        pool.start([&, i] {
            thumbnails[2 * i] = Thumbnail(before.Block(levels[i].level), levels[i].cells, picture);
        });
        pool.start([&, i] {
            thumbnails[2 * i + 1] =
                Thumbnail(after.Block(levels[i].level), levels[i].cells, picture);
        });
    }
    // The thumbnails may be read only after this, when no task writes them any more.
    pool.waitForDone();

    // The first gap is the top margin; every row brings the gap below it in kRowHeight.
    QImage sheet(kPictureWidth, kSheetGap + static_cast<int>(levels.size()) * kRowHeight,
                 QImage::Format_RGB32);
    sheet.fill(kBackground);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kSheetLabelHeight - 8);
    painter.setFont(font);
    painter.setPen(kLabelColour);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int top = kSheetGap + static_cast<int>(i) * kRowHeight;
        for (int side = 0; side < 2; ++side) {
            const QRect place(kSheetGap + side * (kSheetThumbnailSize + kSheetGap), top,
                              kSheetThumbnailSize, kSheetThumbnailSize);
            painter.drawImage(place.topLeft(), thumbnails[2 * i + side]);
            // QRect::bottom() is the last row inside the rectangle, so one more is the first row
            // under the picture.
            const QRect label(place.left(), place.bottom() + 1, place.width(), kSheetLabelHeight);
            painter.drawText(label, Qt::AlignCenter,
                             QString("level %1, %2")
                                 .arg(levels[i].level + 1)
                                 .arg(side == 0 ? "before" : "after"));
        }
    }
    return sheet;
}

}  // namespace LevelEditor
