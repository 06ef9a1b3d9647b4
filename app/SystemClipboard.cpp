#include "app/SystemClipboard.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <utility>

#include "exchange/RegionFormats.h"

namespace LevelEditor {

namespace {

const QString kRegionMime = QString::fromLatin1(kRegionMimeType);
const QString kPlainText = QStringLiteral("text/plain");

// A region as the clipboard offers it. The text form of a busy level takes a tenth of a second
// to write, so it is written only when some program asks for text, and then once.
class RegionMimeData : public QMimeData {
public:
    explicit RegionMimeData(Region region) : region_(std::move(region)) {}

    QSize Size() const { return {region_.width, region_.height}; }

    QStringList formats() const override { return {kRegionMime, kPlainText}; }
    bool hasFormat(const QString& mimeType) const override {
        return mimeType == kRegionMime || mimeType == kPlainText;
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == kRegionMime) {
            return EncodeRegion(region_);
        }
        if (mimeType != kPlainText) {
            return {};
        }
        if (text_.isEmpty()) {
            text_ = RegionText(region_);
        }
        if (type.id() == QMetaType::QString) {
            return QString::fromUtf8(text_);
        }
        return text_;
    }

private:
    Region region_;
    mutable QByteArray text_;
};

}  // namespace

SystemClipboard::SystemClipboard(QObject* parent)
    : QObject(parent), clipboard_(QGuiApplication::clipboard()) {
    connect(clipboard_, &QClipboard::dataChanged, this, &SystemClipboard::Changed);
}

void SystemClipboard::Put(const Region& region) {
    clipboard_->setMimeData(new RegionMimeData(region));
}

Result SystemClipboard::Take(Region& region) const {
    const QMimeData* data = clipboard_->mimeData();
    if (data == nullptr || (!data->hasFormat(kRegionMime) && !data->hasText())) {
        return Result::Failure(QStringLiteral("в буфере обмена нет области уровня"));
    }
    if (data->hasFormat(kRegionMime)) {
        if (const Result read = DecodeRegion(data->data(kRegionMime), region); !read) {
            return Result::Failure(
                QStringLiteral("область в буфере обмена не прочесть: %1").arg(read.Message()));
        }
        return {};
    }
    // Any program may offer any amount of text: one longer than a region's text can be is
    // refused before it is converted.
    const QString text = data->text();
    Result read = CheckRegionTextLength(text.size());
    if (read) {
        read = ReadRegionText(text.toUtf8(), region);
    }
    if (!read) {
        return Result::Failure(
            QStringLiteral("текст в буфере обмена не область уровня: %1").arg(read.Message()));
    }
    return {};
}

QSize SystemClipboard::RegionSize() const {
    // What another program offers is fetched from it only to be pasted: asking for it as soon as
    // it appears would make the editor wait for, and hold, whatever it is, however large. A
    // region this editor put there is known without asking.
    const auto* own = dynamic_cast<const RegionMimeData*>(clipboard_->mimeData());
    return own != nullptr ? own->Size() : QSize();
}

}  // namespace LevelEditor
