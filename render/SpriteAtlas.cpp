#include "render/SpriteAtlas.h"

#include <QImage>
#include <cstring>

namespace LevelEditor {

bool LoadSpriteAtlas(PixelBitmap& atlas, const QString& path, QString* problem) {
    const QImage picture(path);
    if (picture.isNull()) {
        if (problem != nullptr) {
            *problem = QStringLiteral("The sprite atlas \"%1\" cannot be read.").arg(path);
        }
        return false;
    }
    if (picture.width() != kAtlasSize || picture.height() != kAtlasSize) {
        if (problem != nullptr) {
            *problem = QStringLiteral("The sprite atlas \"%1\" is %2 x %3 pixels, not %4 x %4.")
                           .arg(path)
                           .arg(picture.width())
                           .arg(picture.height())
                           .arg(kAtlasSize);
        }
        return false;
    }
    // Format_RGB32 is our canvas's own layout (0xFFRRGGBB), so rows copy as they are.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    atlas.SetSize(kAtlasSize, kAtlasSize);
    for (int y = 0; y < kAtlasSize; ++y) {
        std::memcpy(atlas.Scanline(y), rgb.constScanLine(y), kAtlasSize * sizeof(std::uint32_t));
    }
    return true;
}

}  // namespace LevelEditor
