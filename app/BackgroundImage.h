#pragma once

#include <QWidget>

namespace LevelEditor {

// The background behind everything in the window. It has no picture until FillBlack gives it
// one of its current size, so it must be placed first; without a picture it paints nothing.
class BackgroundImage : public QWidget {
    Q_OBJECT

public:
    explicit BackgroundImage(QWidget* parent = nullptr);

    void FillBlack();
    bool HasPicture() const { return hasPicture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasPicture_ = false;
};

}  // namespace LevelEditor
