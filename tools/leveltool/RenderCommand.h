#pragma once

#include <QString>

namespace LevelEditor {

// What `leveltool render` draws: one level, every level into a folder, or a sheet of all.
enum class RenderWhat { OneLevel, AllLevels, Sheet };

struct RenderRequest {
    QString path;
    QString output;  // a PNG file, or for AllLevels a folder
    RenderWhat what = RenderWhat::OneLevel;
    int level = 1;         // OneLevel: 1..100, as the editor shows levels
    double scale = 1.0;    // 0 < scale <= 1
    bool minimap = false;  // the overview map instead of the whole level
    int jobs = 1;          // AllLevels and Sheet: pictures drawn at once
};

// leveltool render: exit 0 when every picture was written, 2 otherwise (each failure named).
int RunRender(const RenderRequest& request);

// leveltool legend: the tile codes with pictures and the sprites, into output (a PNG file).
int RunLegend(const QString& output);

}  // namespace LevelEditor
