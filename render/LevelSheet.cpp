#include "render/LevelSheet.h"

#include <QFont>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <vector>

#include "render/LevelPicture.h"

namespace LevelEditor {

namespace {

constexpr int kBlockWidth = kSheetThumbnailSize + kSheetGap;
constexpr int kBlockHeight = kSheetThumbnailSize + kSheetLabelHeight + kSheetGap;
const QColor kBackground(32, 32, 32);
const QColor kLabelColour(224, 224, 224);

// Every level's picture scaled down, drawn on several threads.
std::vector<QImage> Thumbnails(const LevelStore& store, int levelCount, int jobs,
                               const std::function<QImage(const LevelGrid&)>& picture) {
    std::vector<QImage> thumbnails(static_cast<std::size_t>(levelCount));
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(jobs, 1));
    for (int level = 0; level < levelCount; ++level) {
        pool.start([&, level] {
            thumbnails[static_cast<std::size_t>(level)] = ScaledPicture(
                picture(store.cells[level]), double(kSheetThumbnailSize) / kLevelPictureSize);
        });
    }
    pool.waitForDone();
    return thumbnails;
}

}  // namespace

QRect SheetThumbnailRect(int level) {
    const int index = level - 1;
    return QRect(kSheetGap + index % kSheetColumns * kBlockWidth,
                 kSheetGap + index / kSheetColumns * kBlockHeight, kSheetThumbnailSize,
                 kSheetThumbnailSize);
}

QImage DrawLevelSheet(const LevelStore& store, int levelCount, int jobs,
                      const std::function<QImage(const LevelGrid&)>& picture) {
    const int columns = std::min(levelCount, kSheetColumns);
    const int rows = (levelCount + kSheetColumns - 1) / kSheetColumns;
    QImage sheet(kSheetGap + columns * kBlockWidth, kSheetGap + rows * kBlockHeight,
                 QImage::Format_RGB32);
    sheet.fill(kBackground);
    const std::vector<QImage> thumbnails = Thumbnails(store, levelCount, jobs, picture);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kSheetLabelHeight - 8);
    painter.setFont(font);
    painter.setPen(kLabelColour);
    for (int level = 1; level <= levelCount; ++level) {
        const QRect place = SheetThumbnailRect(level);
        painter.drawImage(place.topLeft(), thumbnails[static_cast<std::size_t>(level - 1)]);
        const QRect label(place.left(), place.bottom() + 1, place.width(), kSheetLabelHeight);
        painter.drawText(label, Qt::AlignCenter, QString::number(level));
    }
    return sheet;
}

}  // namespace LevelEditor
