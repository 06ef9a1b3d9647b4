#pragma once

#include <QSettings>
#include <QString>

#include "level/PictureZoom.h"

namespace LevelEditor {

// What the editor remembers between starts that belongs to no folder of levels: the zoom the
// picture was last shown at. Kept by QSettings in the user's configuration folder
// ("~/.config/LevelEditor/editor.conf" on Linux); a value that is missing or is no zoom the
// editor has reads as 60 pixels a cell.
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

private:
    QSettings settings_;
};

}  // namespace LevelEditor
