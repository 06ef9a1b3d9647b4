// icongen DIR
//
// Draws the program's icon, the start cell of a level (a brick with the baby on it) as the
// editor draws it from its atlas, at the sizes of the desktop's icon theme, and writes each as
// DIR/NxN/apps/level-editor.png: the layout of share/icons/hicolor, where the build installs
// them. The build runs it; nothing it writes is committed.

#include <QDir>
#include <QImage>
#include <QTextStream>

#include "level/LevelCell.h"
#include "render/FrameComposition.h"
#include "render/LevelPicture.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSet.h"

using namespace LevelEditor;

namespace {

// The sizes desktops ask an icon theme for, from a menu's 16 pixels to a launcher's 256.
constexpr int kIconSides[] = {16, 22, 24, 32, 48, 64, 128, 256};

int Fail(const QString& message) {
    QTextStream(stderr) << "icongen: " << message << Qt::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return Fail("usage: icongen DIR");
    }
    PixelBitmap atlas;
    if (const Result loaded = LoadSpriteAtlas(atlas); !loaded) {
        return Fail(loaded.Message());
    }
    SpriteSet sprites;
    PrepareSprites(sprites, atlas.Canvas());
    LevelCell start = kResetCell;
    start.babyMark = true;
    PixelBitmap cell(kCellPixels, kCellPixels);
    PixelRect tile{};
    DrawLevelCell(cell.Canvas(), sprites, start, 0, 0, tile);
    const QImage full = PictureImage(cell).copy();

    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const int side : kIconSides) {
        const QString folder = QString("%1x%1/apps").arg(side);
        const QString path = root.filePath(folder + "/level-editor.png");
        const QImage icon =
            full.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!root.mkpath(folder) || !icon.save(path, "PNG")) {
            return Fail(QString("%1: cannot write the icon").arg(path));
        }
    }
    return 0;
}
