#pragma once

#include <QSettings>
#include <QString>
#include <chrono>
#include <optional>

#include "level/PictureZoom.h"

namespace LevelEditor {

// What the editor remembers between starts that belongs to no folder of levels: the zoom the
// picture was last shown at, and what the designer set by hand: whether the picture stands still
// at every zoom, and the keyboard's repeat delay. Kept by QSettings in the user's configuration
// folder ("~/.config/LevelEditor/editor.conf" on Linux); a zoom that is missing or is no zoom
// the editor has reads as 60 pixels a cell.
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

    // Whether the picture stands still at 60 pixels a cell too, as at 30 and 15, scrolling only
    // as the cursor nears its edge, instead of keeping the cursor in its middle: the designer's
    // choice in the file ("stillViewAtEveryZoom=true" under "[picture]"); false when missing or
    // not a boolean. The editor never writes it.
    bool StillViewAtEveryZoom() const;

private:
    QSettings settings_;
};

}  // namespace LevelEditor
