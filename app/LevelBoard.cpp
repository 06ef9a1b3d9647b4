/*
 * Draws the levels as a grid of thumbnails and turns keys, clicks and the wheel into frame moves
 * or whole-level operations. An operation is planned first, then handed to the document as one
 * list of sources, and after it the copied mark, the frame and the cached marks are brought up to
 * date in that order. Refresh collects what the marks and thumbnails need from the document, and
 * painting reads those caches, so Refresh must follow a change to the levels or to the board's
 * size. Drawing and hit testing share one layout, worked out anew from the widget's size each
 * time.
 */
#include "app/LevelBoard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "app/ControlFonts.h"
#include "platform/CommandKeyOfEvent.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

constexpr int kColumns = 10;
// Whole division: 100 levels in 10 columns give 10 rows. A level count that is no multiple of
// kColumns would leave its last levels in no row, so they could be neither drawn nor clicked.
constexpr int kRows = kLevelCount / kColumns;
constexpr int kMargin = 10;
constexpr int kGap = 6;
constexpr int kHeaderHeight = 30;
constexpr int kFooterHeight = 58;
constexpr int kFrameWidth = 3;

const QColor kBackground(24, 24, 24);
const QColor kCaption(255, 255, 0);
const QColor kText(224, 224, 224);
const QColor kPlate(0, 0, 0, 170);
const QColor kPastSaveCount(0, 0, 0, 150);
const QColor kFrame(255, 255, 0);
const QColor kCopied(0, 224, 255);
const QColor kUnsaved(255, 200, 0);
const QColor kDiffers(0, 224, 255);
const QColor kProblems(255, 80, 80);

const QString kUnsavedMark = QStringLiteral("●");
const QString kDiffersMark = QStringLiteral("≠");

// The keypad flag is left out of the mask on purpose of comparison: a digit or arrow from the
// keypad then compares equal to a key pressed with no modifier.
constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

// Keeps a reference to the document, so the document must outlive the board. The window becomes
// the Qt parent, which owns the board and gives ShowOver the area to cover.
LevelBoard::LevelBoard(LevelDocument& document, const SpriteSet& sprites, QWidget* window)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint),
      document_(document),
      thumbnails_(sprites) {
    setObjectName(QStringLiteral("LevelBoard"));
    setWindowTitle(QStringLiteral("ВСЕ УРОВНИ"));
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::StrongFocus);
}

// The geometry is set before Refresh because the thumbnails' cell size is worked out from the
// board's size. The number typed and the note start empty each time, while copied_ stays, so a
// level taken with Ctrl+C can still be pasted after the board was closed and shown again.
void LevelBoard::ShowOver(int level) {
    if (parentWidget() != nullptr) {
        setGeometry(parentWidget()->geometry());
    }
    frame_ = std::clamp(level, 0, kLevelCount - 1);
    typed_.clear();
    note_.clear();
    Refresh();
    show();
    raise();
    activateWindow();
}

// Ends with update(), which schedules a repaint and does not paint at once, so callers may change
// the frame or the note around this call and still get one consistent picture.
void LevelBoard::Refresh() {
    thumbnails_.Update(levelStore, document_.History().LevelRevisions(), LayoutNow().cellSide);
    unsaved_.reset();
    for (const int level : document_.UnsavedLevels()) {
        unsaved_.set(static_cast<std::size_t>(level));
    }
    differences_ = document_.DifferencesFromLevelFile();
    problems_ = document_.ProblemsPerLevel();
    update();
}

// The side is cut down to a whole number of pixels per cell, so it is usually a little less than
// the room allows. The tighter of width and height decides it.
LevelBoard::Layout LevelBoard::LayoutNow() const {
    Layout layout;
    const int width = this->width() - 2 * kMargin;
    const int height = this->height() - kHeaderHeight - kFooterHeight;
    const int widest = (width - (kColumns - 1) * kGap) / kColumns;
    const int tallest = (height - (kRows - 1) * kGap) / kRows;
    // At least a pixel a cell, more while all ten rows fit; rows that do not fit scroll.
    layout.cellSide = std::max(1, std::min(widest, tallest) / kGridSize);
    layout.side = layout.cellSide * kGridSize;
    // n rows need n sides and n - 1 gaps, so one gap is added to the height before dividing. With
    // a height of 612 and a side of 90, 618 / 96 gives 6 rows, which take 570 pixels; a seventh
    // would need 666.
    layout.rowsShown = std::clamp((height + kGap) / (layout.side + kGap), 1, kRows);
    // Centres the ten columns: a board 1000 wide with a side of 90 leaves 1000 - 900 - 54 = 46, so
    // left is 23. On a narrow board the margin is the least.
    layout.left =
        std::max(kMargin, (this->width() - kColumns * layout.side - (kColumns - 1) * kGap) / 2);
    layout.top = kHeaderHeight;
    return layout;
}

// The row counts from the first one shown, so the result depends on firstRow_: with firstRow_ at
// 2, level 37 lies in column 7 of the second visible row. A level scrolled off gets a place
// outside the grid, so callers go through the visible rows alone.
QRect LevelBoard::ThumbnailRect(const Layout& layout, int level) const {
    const int column = level % kColumns;
    const int row = level / kColumns - firstRow_;
    return {layout.left + column * (layout.side + kGap), layout.top + row * (layout.side + kGap),
            layout.side, layout.side};
}

// Goes through the same rows as paintEvent, so a level that is not drawn cannot be hit. A point in
// a gap, the margins, the header or the footer gives -1.
int LevelBoard::LevelAt(QPoint point) const {
    const Layout layout = LayoutNow();
    for (int row = firstRow_; row < firstRow_ + layout.rowsShown && row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int level = row * kColumns + column;
            if (ThumbnailRect(layout, level).contains(point)) {
                return level;
            }
        }
    }
    return -1;
}

void LevelBoard::MoveFrameTo(int level) {
    frame_ = std::clamp(level, 0, kLevelCount - 1);
    const int rowsShown = LayoutNow().rowsShown;
    const int row = frame_ / kColumns;
    // Scrolls no further than needed to show the frame's row. With 6 rows shown from row 0, level
    // 75 is in row 7 and the range is 2..7, so firstRow_ becomes 2; level 35 gives -2..3 and
    // firstRow_ stays 0.
    firstRow_ = std::clamp(firstRow_, row - rowsShown + 1, row);
    update();
}

void LevelBoard::MoveFrameBy(int step) {
    const int target = frame_ + step;
    // Left and right stop at the ends of a row, up and down at the first and last row.
    const bool sameRow = std::abs(step) != 1 || target / kColumns == frame_ / kColumns;
    // The range test is needed besides the row test: from level 0 a step left gives -1, and -1 /
    // 10 truncates to 0, the same row. From level 9 a step right gives 10, in row 1, and the row
    // test stops it.
    if (target >= 0 && target < kLevelCount && sameRow) {
        MoveFrameTo(target);
    }
}

void LevelBoard::Open(int level) {
    // The signal goes out before accept(), so slots connected directly run while the board is
    // still up.
    emit LevelChosen(level);
    accept();
}

// What first and second mean depends on the operation: for CopyOnto the level copied and the one
// it goes onto, for Move the level and its new place. A move passes frame_ + step as it is, so -1
// or 100 can reach the plan. Without a result the document is not touched and the plan's note says
// why.
void LevelBoard::Operate(BoardOperation operation, int first, int second) {
    const BoardPlan plan = PlanBoardOperation(levelStore, operation, first, second);
    if (!plan.result) {
        note_ = plan.note;
        update();
        return;
    }
    note_ = document_.ArrangeLevels(plan.sources, plan.note);
    FollowCopied(plan.sources);
    MoveFrameTo(plan.level);
    Refresh();
    emit LevelsChanged();
}

void LevelBoard::FollowCopied(const LevelSources& sources) {
    if (!copied_) {
        return;
    }
    const auto at = [&](int level) { return sources[static_cast<std::size_t>(level)]; };
    // Asked before the search because a level can stand in sources twice. When level 5 is copied
    // onto level 2, both places hold 5, and the search would find 2 first and move the mark off
    // the original.
    if (at(*copied_) == *copied_) {
        return;
    }
    // The index in sources is the new place and the value the old one: if place 8 holds 7, a mark
    // on 7 goes to 8. A level found nowhere is gone, and its mark with it.
    const auto moved = std::find(sources.begin(), sources.end(), *copied_);
    copied_ = moved == sources.end()
                  ? std::nullopt
                  : std::optional<int>(static_cast<int>(moved - sources.begin()));
}

void LevelBoard::Undo(bool redo) {
    // The history's revision tells whether a step was taken: if it is the same afterwards, there
    // was nothing to undo or redo, and the frame, the copied mark and the window are left alone.
    const std::uint64_t revision = document_.History().Revision();
    if (redo) {
        document_.Redo();
    } else {
        document_.Undo();
    }
    if (document_.History().Revision() == revision) {
        note_ = redo ? QStringLiteral("Повторять нечего") : QStringLiteral("Отменять нечего");
        update();
        return;
    }
    // The step may have moved levels: the copied one is no longer known to be where it was.
    copied_.reset();
    note_ = redo ? QStringLiteral("Повторено") : QStringLiteral("Отменено");
    MoveFrameTo(editorState.currentLevel);
    Refresh();
    emit LevelsChanged();
}

// Modifiers are compared as a whole, so a chord with Alt added is neither control nor moving. True
// means the key was used, even when the operation was refused, and the caller then drops the
// number being typed.
bool LevelBoard::TakeCommandKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & kChordModifiers;
    const bool control = modifiers == Qt::ControlModifier;
    const bool moving = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier;
    const std::array<std::pair<int, int>, 4> arrows{{{Qt::Key_Left, -1},
                                                     {Qt::Key_Right, +1},
                                                     {Qt::Key_Up, -kColumns},
                                                     {Qt::Key_Down, +kColumns}}};
    for (const auto& [key, step] : arrows) {
        if (event.key() == key && plain) {
            MoveFrameBy(step);
            return true;
        }
        if (event.key() == key && moving) {
            Operate(BoardOperation::Move, frame_, frame_ + step);
            return true;
        }
    }
    // These keys are matched without looking at the modifiers, unlike the arrows above and the
    // letters below.
    switch (event.key()) {
        case Qt::Key_Escape:
        case Qt::Key_F2:
            reject();
            return true;
        case Qt::Key_Home:
            MoveFrameTo(0);
            return true;
        case Qt::Key_End:
            MoveFrameTo(kLevelCount - 1);
            return true;
        case Qt::Key_Delete:
            Operate(BoardOperation::Reset, frame_);
            return true;
        case Qt::Key_Insert:
            Operate(BoardOperation::InsertBefore, frame_);
            return true;
        default:
            break;
    }
    // From here on Ctrl is held, perhaps with Shift. C and V act alike with and without Shift; for
    // Z, Shift turns undo into redo.
    if (!control && !moving) {
        return false;
    }
    switch (LatinLetterOf(event)) {
        case 'C':
            // Keeps the level's number, not its contents: Ctrl+V copies the level as it is at that
            // moment.
            copied_ = frame_;
            note_ = QStringLiteral("Уровень %1 взят: Ctrl+V копирует его на уровень в рамке")
                        .arg(frame_ + 1);
            update();
            return true;
        case 'V':
            if (!copied_) {
                note_ = QStringLiteral("Сначала Ctrl+C на уровне, который копировать");
                update();
            } else {
                Operate(BoardOperation::CopyOnto, *copied_, frame_);
            }
            return true;
        case 'Z':
            Undo(moving);
            return true;
        default:
            return false;
    }
}

// The frame follows while the number grows: 4 then 2 shows level 4, then level 42. Typing 150 goes
// to level 1, then 15, and stays there, since 150 is no level; Return then compares 149 with frame
// 14 and says so instead of opening level 15.
void LevelBoard::TakeNumberKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A number typed has put the frame on its level already; one that is no level has not.
        if (typed_.isEmpty() || typed_.toInt() - 1 == frame_) {
            Open(frame_);
            return;
        }
        note_ = QStringLiteral("Уровня %1 нет: уровни идут с 1 по %2").arg(typed_).arg(kLevelCount);
        typed_.clear();
    } else if (key == Qt::Key_Backspace) {
        typed_.chop(1);
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9 && typed_.size() < 3) {
        typed_ += QChar(u'0' + (key - Qt::Key_0));
        if (const int number = typed_.toInt(); number >= 1 && number <= kLevelCount) {
            MoveFrameTo(number - 1);
        }
    }
    update();
}

// The command keys go first, and a number is taken only without modifiers. QDialog's own handler
// is not called, so its Escape and Return do not act beside the board's.
void LevelBoard::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & kChordModifiers;
    if (TakeCommandKey(*event)) {
        typed_.clear();  // a number typed is for Return, not for the keys after it
        update();
    } else if (modifiers == Qt::NoModifier) {
        TakeNumberKey(*event);
    }
    event->accept();  // no key reaches the editor while the board is up
}

void LevelBoard::mousePressEvent(QMouseEvent* event) {
    const int level = LevelAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && level >= 0) {
        Open(level);
    }
}

void LevelBoard::wheelEvent(QWheelEvent* event) {
    const int rowsShown = LayoutNow().rowsShown;
    const int step = event->angleDelta().y() > 0 ? -1 : 1;
    // One row a wheel event, however large the turn. The frame stays on its level and may scroll
    // out of sight; the next MoveFrameTo brings it back. rowsShown is at most kRows, so the upper
    // bound is never negative.
    firstRow_ = std::clamp(firstRow_ + step, 0, kRows - rowsShown);
    update();
}

void LevelBoard::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A new size changes the cell size and the rows that fit, so the scroll and the thumbnails are
    // redone. While hidden this can wait, as ShowOver refreshes.
    if (isVisible()) {
        MoveFrameTo(frame_);
        Refresh();
    }
}

void LevelBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    PaintHeader(painter);
    const Layout layout = LayoutNow();
    for (int row = firstRow_; row < firstRow_ + layout.rowsShown && row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            PaintThumbnail(painter, layout, row * kColumns + column);
        }
    }
    PaintFooter(painter);
}

void LevelBoard::PaintHeader(QPainter& painter) const {
    const QRect line(kMargin, 0, width() - 2 * kMargin, kHeaderHeight);
    painter.setFont(CaptionFont(kSansFace, 17, true));
    painter.setPen(kCaption);
    QString caption = QStringLiteral("ВСЕ УРОВНИ");
    if (!typed_.isEmpty()) {
        caption += QStringLiteral("   уровень %1_").arg(typed_);
    }
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.setFont(CaptionFont(kSansFace, 12, false));
    painter.setPen(kText);
    // The four values go into one arg() call, which fills the places in a single pass, so a
    // percent sign in the file's name is not taken for a place to fill.
    const QString legend = QStringLiteral(
                               "%1 не сохранён   %2 не как в %3   ! проблемы   "
                               "тёмные не сохраняются (после %4)")
                               .arg(kUnsavedMark, kDiffersMark, document_.File().Name(),
                                    QString::number(editorState.levelsToSave));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, legend);
}

void LevelBoard::PaintThumbnail(QPainter& painter, const Layout& layout, int level) const {
    const QRect place = ThumbnailRect(layout, level);
    const auto index = static_cast<std::size_t>(level);
    painter.drawImage(place, thumbnails_.Of(level));
    // level counts from 0 and levelsToSave is a count: with 60 to save, the levels numbered 61 and
    // up are darkened. The number and marks are painted later and keep their brightness.
    if (level >= editorState.levelsToSave) {
        painter.fillRect(place, kPastSaveCount);
    }
    painter.setFont(CaptionFont(kSansFace, 12, true));
    const QFontMetrics metrics = painter.fontMetrics();
    const QString number = QString::number(level + 1);
    const QRect numberPlate(place.left(), place.top(), metrics.horizontalAdvance(number) + 6,
                            metrics.height());
    painter.fillRect(numberPlate, kPlate);
    painter.setPen(kText);
    painter.drawText(numberPlate, Qt::AlignCenter, number);

    // The marks at the top right, each in its colour.
    std::vector<std::pair<QString, QColor>> marks;
    if (unsaved_.test(index)) {
        marks.emplace_back(kUnsavedMark, kUnsaved);
    }
    if (differences_.levels.test(index)) {
        marks.emplace_back(kDiffersMark, kDiffers);
    }
    if (problems_[index] > 0) {
        marks.emplace_back(QStringLiteral("!%1").arg(problems_[index]), kProblems);
    }
    // QRect::right() is the last pixel inside, hence the + 1. The marks are laid from the right
    // edge inwards in reverse, so they read from left to right in the order they were added.
    int right = place.right() + 1;
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        const QRect plate(right - metrics.horizontalAdvance(mark->first) - 6, place.top(),
                          metrics.horizontalAdvance(mark->first) + 6, metrics.height());
        painter.fillRect(plate, kPlate);
        painter.setPen(mark->second);
        painter.drawText(plate, Qt::AlignCenter, mark->first);
        right = plate.left();
    }

    // An empty copied_ equals no level. The outline lies in the gap around the thumbnail, two
    // pixels out on each side, as drawRect itself reaches one pixel further right and down. The
    // frame is drawn after it and covers it when both are on one level.
    if (copied_ == level) {
        painter.setPen(QPen(kCopied, 2, Qt::DashLine));
        painter.drawRect(place.adjusted(-2, -2, 1, 1));
    }
    if (frame_ == level) {
        painter.setPen(QPen(kFrame, kFrameWidth));
        painter.drawRect(place.adjusted(-2, -2, 1, 1));
    }
}

void LevelBoard::PaintFooter(QPainter& painter) const {
    const QRect area(kMargin, height() - kFooterHeight, width() - 2 * kMargin, kFooterHeight);
    painter.setFont(CaptionFont(kSansFace, 13, true));
    painter.setPen(kText);
    // The note and the trouble with comparing the level file share one line that does not wrap, as
    // the key help starts 20 pixels below it.
    QString said = note_;
    if (!differences_.problem.isEmpty()) {
        said = said.isEmpty() ? differences_.problem
                              : said + QStringLiteral(" · ") + differences_.problem;
    }
    painter.drawText(area.adjusted(0, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, said);
    painter.setFont(CaptionFont(kSansFace, 11, false));
    painter.drawText(
        area.adjusted(0, 22, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("Стрелки — рамка · номер или Enter, щелчок — открыть · "
                       "Ctrl+C, Ctrl+V — копировать уровень · Ctrl+Shift+стрелка — "
                       "перенести · Insert — вставить пустой · Delete — очистить · "
                       "Ctrl+Z, Ctrl+Shift+Z — отменить, повторить · Esc, F2 — закрыть"));
}

}  // namespace LevelEditor
