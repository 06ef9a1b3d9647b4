#pragma once

#include <QWidget>
#include <optional>

#include "app/StatusText.h"

namespace LevelEditor {

// The status line under the editor picture (over its bottom edge on a screen too small for it
// to go below): four lines of text on black (the place, the regions, the session, the
// problems), trouble
// with the recovery copy in white on red before the last line, so that it stays in sight. It
// repaints only when its text changes.
class StatusLine : public QWidget {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    void Show(const StatusText& text);
    // Shows what facts say; composed only when they changed, so that an idle editor, asking at
    // every tick, does not spend its time writing the same line.
    void ShowFacts(const StatusFacts& facts);
    const StatusText& Shown() const { return text_; }
    // Below the picture where the screen has room, else over its bottom edge.
    void PlaceUnder(QRect picture, QSize screen);

    // The height the four lines take.
    static int LineHeight();
    static int Height() { return 4 * LineHeight() + 4; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StatusText text_;
    std::optional<StatusFacts> shownFacts_;
};

}  // namespace LevelEditor
