#pragma once

#include <QSettings>
#include <QString>
#include <chrono>
#include <optional>

#include "level/PictureZoom.h"

namespace LevelEditor {

// What the editor remembers between starts that belongs to no folder of levels: the zoom the
// picture was last shown at, and what the designer set by hand. Kept by QSettings in the user's
// configuration folder ("~/.config/LevelEditor/editor.conf" on Linux); a value that is missing
// or is no zoom the editor has reads as 60 pixels a cell.
class EditorSettings {
public:
    // The user's settings.
    EditorSettings();
    // The settings in the file at path (for tests).
    explicit EditorSettings(const QString& path);

    PictureZoom Zoom() const;
    // Remembers zoom; the file is written soon after (by the time the editor ends at the
    // latest).
    void SetZoom(PictureZoom zoom);

    // How long a key is held before it repeats, in milliseconds ("keyboard/repeatDelay"), when
    // the designer set one: within 100 to 2000 ms (a value outside is taken as the nearer
    // bound); nothing when it is missing or no number, and the desktop's delay serves.
    std::optional<std::chrono::milliseconds> KeyRepeatDelay() const;

private:
    QSettings settings_;
};

}  // namespace LevelEditor
