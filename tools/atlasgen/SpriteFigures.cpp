/*
 * Turns a sprite kind into a new cell-sized picture with an alpha channel. The cursor is computed
 * pixel by pixel, while the other kinds named in the switch get a painter on a transparent picture
 * and are handed to one drawing function each. Nothing is kept between calls.
 */
#include "SpriteFigures.h"

#include <QPainter>

#include "CreatureFigures.h"
#include "ObjectFigures.h"

namespace LevelEditor::AtlasGen {

namespace {

QImage CursorFrame() {
    // A 3-pixel red frame whose innermost row at the top and at the bottom is blue.
    QImage figure(kCellSize, kCellSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the loop below skips the whole inside of the frame,
    // so it must be cleared first.
    figure.fill(Qt::transparent);
    constexpr int kFrame = 3;
    for (int y = 0; y < kCellSize; ++y) {
        for (int x = 0; x < kCellSize; ++x) {
            const bool onFrame =
                x < kFrame || y < kFrame || x >= kCellSize - kFrame || y >= kCellSize - kFrame;
            if (!onFrame) {
                continue;
            }
            // For a cell of 60 these are rows 2 and 57. Both lie wholly on the frame, so the blue
            // runs the full width, across the side columns too.
            const bool innermostRow = y == kFrame - 1 || y == kCellSize - kFrame;
            figure.setPixel(x, y, innermostRow ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        }
    }
    return figure;
}

}  // namespace

QImage PaintSpriteFigure(SpriteFigure figure) {
    // Handled before the painter is set up, as this figure is written with setPixel.
    if (figure == SpriteFigure::Cursor) {
        return CursorFrame();
    }
    QImage picture(kCellSize, kCellSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (figure) {
        case SpriteFigure::Platform:
            DrawPlatformFigure(p);
            break;
        case SpriteFigure::Bottle:
            DrawBottleFigure(p);
            break;
        case SpriteFigure::Pacifier:
            DrawPacifierFigure(p);
            break;
        case SpriteFigure::Nappy:
            DrawNappyFigure(p);
            break;
        case SpriteFigure::Rattle:
            DrawRattleFigure(p);
            break;
        case SpriteFigure::Beetle:
            DrawBeetleFigure(p);
            break;
        case SpriteFigure::Insect:
            DrawInsectFigure(p);
            break;
        case SpriteFigure::Iron:
            DrawIronFigure(p);
            break;
        case SpriteFigure::Bat:
            DrawBatFigure(p);
            break;
        case SpriteFigure::Ghost:
            DrawGhostFigure(p);
            break;
        case SpriteFigure::Teapot:
            DrawTeapotFigure(p);
            break;
        case SpriteFigure::Baby:
            DrawBabyFigure(p);
            break;
        // Not reached, since the cursor has returned above; naming it keeps compilers from warning
        // about an unhandled value.
        case SpriteFigure::Cursor:
            break;
    }
    return picture;
}

}  // namespace LevelEditor::AtlasGen
