#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "render/FrameSink.h"

namespace LevelEditor {

// The 800 x 600 area that shows the editor picture. It keeps a copy of the last frame it was
// given and paints that copy whenever the window repaints, so the picture survives being
// covered. Mouse presses, moves (with or without a button) and releases are passed on as
// signals in the box's own pixels, which are the frame's pixels; a press with the keyboard
// modifiers held. So is a turn of the mouse wheel, with its angle and the modifiers.
class FramePaintBox : public QWidget, public FrameSink {
    Q_OBJECT

public:
    explicit FramePaintBox(QWidget* parent = nullptr);

    void ShowFrame(const PixelBitmap& frame) override;

    // The frame shown now: black until the first frame arrives.
    const QImage& ShownFrame() const { return shown_; }

signals:
    void MouseDown(Qt::MouseButton button, QPoint position, Qt::KeyboardModifiers modifiers);
    void MouseMove(QPoint position);
    void MouseUp(Qt::MouseButton button, QPoint position);
    // angle: the vertical turn in eighths of a degree, away from the user positive.
    void MouseWheel(QPoint position, int angle, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage shown_;
};

}  // namespace LevelEditor
