/*
 * Carries a region through the system clipboard in two forms, the editor's own format and plain
 * text. Taking one prefers the own format and reads text when that is absent.
 */
#include "app/RegionClipboard.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QSize>

#include "level/RegionFormats.h"

namespace LevelEditor {

namespace {

const QString kRegionMime = QString::fromLatin1(kRegionMimeType);

}  // namespace

RegionClipboard::RegionClipboard(QObject* parent)
    : QObject(parent), clipboard_(QGuiApplication::clipboard()) {
    connect(clipboard_, &QClipboard::dataChanged, this, &RegionClipboard::Changed);
}

// Both forms go into one QMimeData, since each setMimeData replaces the clipboard's contents. The
// clipboard takes ownership of it.
void RegionClipboard::Put(const Region& region) {
    auto* data = new QMimeData;
    data->setData(kRegionMime, EncodeRegion(region));
    data->setText(QString::fromUtf8(RegionText(region)));
    clipboard_->setMimeData(data);
}

Result RegionClipboard::Take(Region& region) const {
    const QMimeData* data = clipboard_->mimeData();
    if (data == nullptr || (!data->hasFormat(kRegionMime) && !data->hasText())) {
        return Result::Failure(QStringLiteral("в буфере обмена нет области уровня"));
    }
    // When the own format is there its result is final: if it cannot be decoded, the text is not
    // tried.
    if (data->hasFormat(kRegionMime)) {
        if (const Result read = DecodeRegion(data->data(kRegionMime), region); !read) {
            return Result::Failure(
                QStringLiteral("область в буфере обмена не прочесть: %1").arg(read.Message()));
        }
        return {};
    }
    if (const Result read = ReadRegionText(data->text().toUtf8(), region); !read) {
        return Result::Failure(
            QStringLiteral("текст в буфере обмена не область уровня: %1").arg(read.Message()));
    }
    return {};
}

// Text is not looked at, so a region present as text alone gives the invalid default QSize, as
// does an unreadable one.
QSize RegionClipboard::RegionSize() const {
    const QMimeData* data = clipboard_->mimeData();
    Region region;
    if (data == nullptr || !data->hasFormat(kRegionMime) ||
        !DecodeRegion(data->data(kRegionMime), region)) {
        return {};
    }
    return {region.width, region.height};
}

}  // namespace LevelEditor
