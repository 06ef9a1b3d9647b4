#include "app/FramePaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cstring>

#include "render/FrameComposition.h"

namespace LevelEditor {

FramePaintBox::FramePaintBox(QWidget* parent)
    : QWidget(parent), shown_(kFrameWidth, kFrameHeight, QImage::Format_RGB32) {
    shown_.fill(Qt::black);
    // Every pixel of the box is painted from the frame, so nothing behind it needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void FramePaintBox::ShowFrame(const PixelBitmap& frame) {
    // Both sides store 0xFFRRGGBB rows without padding, so one copy moves the whole picture.
    if (frame.Width() == shown_.width() && frame.Height() == shown_.height()) {
        std::memcpy(shown_.bits(), frame.Bits(), static_cast<std::size_t>(shown_.sizeInBytes()));
    } else {
        shown_.fill(Qt::black);
    }
    update();
}

void FramePaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), shown_, event->rect());
}

void FramePaintBox::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->position().toPoint(), event->modifiers());
}

void FramePaintBox::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->position().toPoint());
}

void FramePaintBox::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button(), event->position().toPoint());
}

void FramePaintBox::wheelEvent(QWheelEvent* event) {
    emit MouseWheel(event->position().toPoint(), event->angleDelta().y(), event->modifiers());
    event->accept();
}

}  // namespace LevelEditor
