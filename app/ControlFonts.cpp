/*
 * Builds caption fonts sized in pixels, not points, so that their height does not follow the
 * screen's DPI; the tight variant only adjusts the plain one.
 */
#include "app/ControlFonts.h"

namespace LevelEditor {

QFont CaptionFont(const QString& face, int pixelHeight, bool bold) {
    QFont font(face);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont TightCaptionFont(const QString& face, int pixelHeight, bool bold) {
    QFont font = CaptionFont(face, pixelHeight, bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    return font;
}

}  // namespace LevelEditor
