/*
 * Centres the frame from the screen's size alone: 1920 x 1080 gives left 560, top 240.
 */
#include "app/GameBoxGeometry.h"

#include "render/FrameComposition.h"

namespace LevelEditor {

QRect GameBoxGeometry(QSize screen) {
    return QRect(screen.width() / 2 - kFrameWidth / 2, screen.height() / 2 - kFrameHeight / 2,
                 kFrameWidth, kFrameHeight);
}

}  // namespace LevelEditor
