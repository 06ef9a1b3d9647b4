/*
 * Paints four rows of status text and skips work when nothing changed. ShowFacts compares the new
 * facts with the last ones, composes text only for a difference and hands it to Show, which asks
 * for a repaint only if the text differs too. Painting happens later, in paintEvent, from the
 * stored text alone.
 */
#include "app/StatusLine.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/ControlFonts.h"

namespace LevelEditor {

namespace {

constexpr int kTextPixels = 13;
const QColor kText(210, 210, 210);
const QColor kWarningText(255, 255, 255);
const QColor kWarningBackground(170, 0, 0);

QFont StatusFont() {
    return CaptionFont(kSansFace, kTextPixels, false);
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    // Qt does not clear the background under this attribute, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(StatusFont());
}

// The two extra pixels leave one above the glyphs, which is why the baseline in paintEvent is the
// ascent plus 1.
int StatusLine::LineHeight() {
    return QFontMetrics(StatusFont()).height() + 2;
}

void StatusLine::ShowFacts(const StatusFacts& facts) {
    if (shownFacts_ && *shownFacts_ == facts) {
        return;
    }
    shownFacts_ = facts;
    Show(ComposeStatus(facts));
}

void StatusLine::PlaceUnder(QRect picture, QSize screen) {
    // QRect::bottom() is the last row inside the picture, so the first free row is one further.
    // With a bottom of 699, a height of 76 and a screen of 768, 700 + 76 exceeds 768 and the line
    // starts at 624, over the picture.
    const bool roomBelow = picture.bottom() + 1 + Height() <= screen.height();
    const int top = roomBelow ? picture.bottom() + 1 : picture.bottom() + 1 - Height();
    setGeometry(picture.left(), top, picture.width(), Height());
    raise();
}

void StatusLine::Show(const StatusText& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    update();
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QFontMetrics metrics(font());
    const int line = LineHeight();
    const int baseline = metrics.ascent() + 1;
    painter.setPen(kText);
    painter.drawText(QPoint(4, baseline),
                     metrics.elidedText(text_.place, Qt::ElideRight, width() - 8));
    painter.drawText(QPoint(4, line + baseline),
                     metrics.elidedText(text_.regions, Qt::ElideRight, width() - 8));
    const int sessionTop = 2 * line;
    int x = 4;
    if (!text_.warning.isEmpty()) {
        const QString warning = metrics.elidedText(text_.warning, Qt::ElideRight, width() - 8);
        const int warningWidth = metrics.horizontalAdvance(warning) + 8;
        painter.fillRect(QRect(x - 4, sessionTop, warningWidth, line), kWarningBackground);
        painter.setPen(kWarningText);
        painter.drawText(QPoint(x, sessionTop + baseline), warning);
        // Moves the session text past the red box: a warning 100 pixels wide gets a box of 108
        // from the left edge, and the session starts at 120.
        x += warningWidth + 8;
        painter.setPen(kText);
    }
    if (x < width() - 8) {
        painter.drawText(QPoint(x, sessionTop + baseline),
                         metrics.elidedText(text_.session, Qt::ElideRight, width() - x - 4));
    }
    painter.setPen(kText);
    painter.drawText(QPoint(4, 3 * line + baseline),
                     metrics.elidedText(text_.problems, Qt::ElideRight, width() - 8));
}

}  // namespace LevelEditor
