/*
 * Draws levels as thumbnails on several threads, then paints them with their numbers onto one
 * image on the calling thread. The two steps meet in a vector where level n has index n - 1.
 * Workers fill separate slots of it, so they need no lock.
 */
#include "render/LevelSheet.h"

#include <QFont>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>

#include "render/LevelPicture.h"
#include "render/ScaledSprites.h"

namespace LevelEditor {

namespace {

constexpr int kBlockWidth = kSheetThumbnailSize + kSheetGap;
constexpr int kBlockHeight = kSheetThumbnailSize + kSheetLabelHeight + kSheetGap;
const QColor kBackground(32, 32, 32);
const QColor kLabelColour(224, 224, 224);

}  // namespace

// Level 12 has index 11, so column 1 and row 1: x = 6 + 276 = 282, y = 6 + 298 = 304.
QRect SheetThumbnailRect(int level) {
    const int index = level - 1;
    return QRect(kSheetGap + index % kSheetColumns * kBlockWidth,
                 kSheetGap + index / kSheetColumns * kBlockHeight, kSheetThumbnailSize,
                 kSheetThumbnailSize);
}

std::vector<QImage> DrawSheetThumbnails(const LevelStore& store, int levelCount, int jobs,
                                        const SpriteSet& sprites) {
    std::vector<QImage> thumbnails(static_cast<std::size_t>(std::max(levelCount, 0)));
    // No more workers than levels. The inner max keeps the upper bound at 1 or more, as std::clamp
    // requires; with no levels the one worker draws nothing.
    const int workers = std::clamp(jobs, 1, std::max(levelCount, 1));
    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    for (int worker = 0; worker < workers; ++worker) {
        pool.start([&, worker] {
            // Each worker scales the sprites for itself (a millisecond): the looks a set composes
            // are a cache that one thread at a time may fill.
            const std::shared_ptr<const ScaledSpriteSet> scaled =
                ScaleSprites(sprites, kSheetCellPixels);
            PixelBitmap picture;
            // Workers take levels in strides: of 10 levels and 4 workers, worker 1 draws indices
            // 1, 5 and 9.
            for (int level = worker; level < levelCount; level += workers) {
                DrawScaledLevelPicture(store.cells[level], *scaled, picture);
                // PictureImage only wraps the pixels of picture, which the next level draws over,
                // so the thumbnail needs its own copy.
                thumbnails[static_cast<std::size_t>(level)] = PictureImage(picture).copy();
            }
        });
    }
    pool.waitForDone();
    return thumbnails;
}

QImage ArrangeLevelSheet(const std::vector<QImage>& thumbnails) {
    const int levelCount = static_cast<int>(thumbnails.size());
    const int columns = std::min(levelCount, kSheetColumns);
    // Rounds up: 23 levels need (23 + 9) / 10 = 3 rows. A sheet of fewer than ten levels is only
    // as wide as its thumbnails.
    const int rows = (levelCount + kSheetColumns - 1) / kSheetColumns;
    QImage sheet(kSheetGap + columns * kBlockWidth, kSheetGap + rows * kBlockHeight,
                 QImage::Format_RGB32);
    sheet.fill(kBackground);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kSheetLabelHeight - 8);
    painter.setFont(font);
    painter.setPen(kLabelColour);
    for (int level = 1; level <= levelCount; ++level) {
        const QRect place = SheetThumbnailRect(level);
        painter.drawImage(place.topLeft(), thumbnails[static_cast<std::size_t>(level - 1)]);
        // QRect::bottom() is the last row inside the rectangle, so the label starts one below it.
        const QRect label(place.left(), place.bottom() + 1, place.width(), kSheetLabelHeight);
        painter.drawText(label, Qt::AlignCenter, QString::number(level));
    }
    return sheet;
}

QImage DrawLevelSheet(const LevelStore& store, int levelCount, int jobs, const SpriteSet& sprites) {
    return ArrangeLevelSheet(DrawSheetThumbnails(store, levelCount, jobs, sprites));
}

}  // namespace LevelEditor
