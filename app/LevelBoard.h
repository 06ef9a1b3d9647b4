#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "pack/BoardOperations.h"
#include "render/BoardThumbnail.h"
#include "session/LevelDocument.h"

namespace LevelEditor {

// The board of all levels (F2, the button "ВСЕ УРОВНИ"): the hundred levels as thumbnails in
// ten rows of ten over the editor's window, each with its number and what sets it apart: unsaved
// changes, past the save count (a Save leaves it out), different from "Levels.dat" on disk, the
// problems found in it. A frame stands on one level. The arrows move the frame, a number typed
// moves it to that level, Return or a click opens the level; Ctrl+C and Ctrl+V copy a whole level
// onto another, Ctrl+Shift with an arrow moves the framed level, Insert puts a reset level
// before it and Delete resets it, each one step of the document's history, which Ctrl+Z and
// Ctrl+Shift+Z walk here too. Escape or F2 closes the board. It is a modal box: while it is up
// every key is its own, none the editor's.
class LevelBoard : public QDialog {
    Q_OBJECT

public:
    // sprites must be prepared and outlive the board.
    LevelBoard(LevelDocument& document, const SpriteSet& sprites, QWidget* window);

    // Shows the board over the window, the frame on level (0..99).
    void ShowOver(int level);
    // The level the frame is on (0..99).
    int FramedLevel() const { return frame_; }
    // What the board last said of what was done, or why not.
    const QString& Note() const { return note_; }

signals:
    // The designer opened a level (0..99); the board has closed.
    void LevelChosen(int level);
    // An operation, an undo or a redo changed the levels.
    void LevelsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the thumbnails go: their side, how many rows show and where the first shown is.
    struct Layout {
        int cellSide = 1;
        int side = 90;
        int left = 0;
        int top = 0;
        int rowsShown = 10;
    };
    Layout LayoutNow() const;
    QRect ThumbnailRect(const Layout& layout, int level) const;
    int LevelAt(QPoint point) const;

    // The thumbnails and marks brought up to date with the levels.
    void Refresh();
    // The keys that act on the board; whether the key was one.
    bool TakeCommandKey(const QKeyEvent& event);
    // The digits of a level's number, Backspace, and Return that opens the level.
    void TakeNumberKey(const QKeyEvent& event);
    void MoveFrameTo(int level);
    void MoveFrameBy(int step);
    void Open(int level);
    void Operate(BoardOperation operation, int first, int second = 0);
    void Undo(bool redo);
    // The level copied with Ctrl+C, followed where an operation took it.
    void FollowCopied(const LevelSources& sources);

    void PaintHeader(QPainter& painter) const;
    void PaintThumbnail(QPainter& painter, const Layout& layout, int level) const;
    void PaintFooter(QPainter& painter) const;

    LevelDocument& document_;
    BoardThumbnails thumbnails_;
    int frame_ = 0;
    int firstRow_ = 0;
    std::optional<int> copied_;
    QString typed_;
    QString note_;
    std::bitset<kLevelCount> unsaved_;
    LevelFileDifferences differences_;
    std::array<int, kLevelCount> problems_{};
};

}  // namespace LevelEditor
