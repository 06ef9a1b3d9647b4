/*
 * Decodes a picture with Qt, accepts it only at the exact atlas size, and copies its pixels into
 * the caller's bitmap. Both checks return before the bitmap is first touched, which is what keeps
 * it unchanged on failure.
 */
#include "render/SpriteAtlas.h"

#include <QImage>
#include <cstring>

#include "files/MessageText.h"

namespace LevelEditor {

Result LoadSpriteAtlas(PixelBitmap& atlas, const QString& path) {
    const QImage picture(path);
    if (picture.isNull()) {
        return Result::Failure(
            QStringLiteral("The sprite atlas \"%1\" cannot be read.").arg(Quoted(path, -1)));
    }
    if (picture.width() != kAtlasSize || picture.height() != kAtlasSize) {
        return Result::Failure(
            QStringLiteral("The sprite atlas \"%1\" is %2 x %3 pixels, not %4 x %4.")
                .arg(Quoted(path, -1))
                .arg(picture.width())
                .arg(picture.height())
                .arg(kAtlasSize));
    }
    // Format_RGB32 is our canvas's own layout (0xFFRRGGBB), so rows copy as they are.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    atlas.SetSize(kAtlasSize, kAtlasSize);
    for (int y = 0; y < kAtlasSize; ++y) {
        // One row is 540 pixels of 4 bytes, 2160 bytes; SetSize comes first so that atlas has
        // these rows to write to.
        std::memcpy(atlas.Scanline(y), rgb.constScanLine(y), kAtlasSize * sizeof(std::uint32_t));
    }
    return {};
}

}  // namespace LevelEditor
