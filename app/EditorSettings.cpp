#include "app/EditorSettings.h"

#include <algorithm>

#include "platform/KeyRepeat.h"

namespace LevelEditor {

namespace {

// The zoom as the pixels a cell's side takes, as the recovery copy records it.
const QString kZoomKey = QStringLiteral("picture/cellPixels");
const QString kKeyRepeatDelayKey = QStringLiteral("keyboard/repeatDelay");
const QString kStillViewKey = QStringLiteral("picture/stillViewAtEveryZoom");

}  // namespace

EditorSettings::EditorSettings()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("LevelEditor"),
                QStringLiteral("editor")) {}

EditorSettings::EditorSettings(const QString& path) : settings_(path, QSettings::IniFormat) {}

PictureZoom EditorSettings::Zoom() const {
    bool isNumber = false;
    const qlonglong pixels = settings_.value(kZoomKey).toLongLong(&isNumber);
    return isNumber ? ZoomOfCellPixels(pixels).value_or(PictureZoom::Full) : PictureZoom::Full;
}

void EditorSettings::SetZoom(PictureZoom zoom) {
    settings_.setValue(kZoomKey, CellPixels(zoom));
}

std::optional<std::chrono::milliseconds> EditorSettings::KeyRepeatDelay() const {
    bool isNumber = false;
    const qlonglong milliseconds = settings_.value(kKeyRepeatDelayKey).toLongLong(&isNumber);
    if (!isNumber) {
        return std::nullopt;
    }
    return std::clamp(std::chrono::milliseconds(milliseconds), kShortestKeyRepeatDelay,
                      kLongestKeyRepeatDelay);
}

bool EditorSettings::StillViewAtEveryZoom() const {
    const QString value = settings_.value(kStillViewKey).toString().trimmed().toLower();
    return value == QStringLiteral("true");
}

}  // namespace LevelEditor
