/*
 * Painting hangs on one flag: once FillBlack sets it, paintEvent covers the whole exposed
 * rectangle, which is what lets the widget declare itself opaque.
 */
#include "app/BackgroundImage.h"

#include <QPaintEvent>
#include <QPainter>

namespace LevelEditor {

BackgroundImage::BackgroundImage(QWidget* parent) : QWidget(parent) {}

void BackgroundImage::FillBlack() {
    hasPicture_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void BackgroundImage::paintEvent(QPaintEvent* event) {
    if (hasPicture_) {
        QPainter(this).fillRect(event->rect(), Qt::black);
    }
}

}  // namespace LevelEditor
