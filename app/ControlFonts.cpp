#include "app/ControlFonts.h"

QFont CaptionFont(const QString& face, int pixelHeight, bool bold) {
    QFont font(face);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
