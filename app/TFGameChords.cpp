// What the window does with the chords (CommandKeyFilter.h): undo, the clipboard, the problems,
// the kept copies, the board of levels and going to a place (Ctrl+G); those of the editor state
// alone are ApplyStateChord's.
#include <QInputDialog>
#include <QMetaObject>

#include "app/LevelBoard.h"
#include "app/TFGame.h"
#include "session/EditorState.h"
#include "session/PlaceRequest.h"
#include "session/RegionCommands.h"

namespace LevelEditor {

namespace {

const QString kTileKeySelects =
    QStringLiteral("Ctrl+F: выделен код курсора; клавиша плитки сейчас выделит её код");
const QString kAskForPlace = QStringLiteral(
    "Куда перейти: уровень, или столбец и строка, или всё вместе («57», «20 31», «57 20 31»)");

}  // namespace

void TFGame::ChordPressed(EditorChord chord) {
    const PictureZoom zoomBefore = editorState.zoom;
    switch (chord) {
        case EditorChord::Undo:
            UndoStep();
            break;
        case EditorChord::Redo:
            RedoStep();
            break;
        case EditorChord::Copy:
            document_.Copy();
            break;
        case EditorChord::Cut:
            document_.Cut();
            break;
        case EditorChord::Paste:
            document_.Paste();
            break;
        case EditorChord::PasteAtOrigin:
            document_.PasteAtOrigin();
            break;
        case EditorChord::Reset:
            document_.ResetSelection();
            break;
        case EditorChord::KeptCopies:
            // Once the keystroke has been delivered: the list is a window of its own.
            QMetaObject::invokeMethod(this, &TFGame::ChooseKeptCopy, Qt::QueuedConnection);
            break;
        case EditorChord::NextProblem:
            document_.NextProblem();
            break;
        case EditorChord::PreviousProblem:
            document_.PreviousProblem();
            break;
        case EditorChord::KeepOurs:
            document_.KeepOurs();
            break;
        case EditorChord::TakeTheirs:
            document_.TakeTheirs();
            break;
        // Once the keystroke has been delivered: the board and the question are boxes of their
        // own, which take the keys from then on.
        case EditorChord::LevelBoard:
            QMetaObject::invokeMethod(this, &TFGame::ShowLevelBoard, Qt::QueuedConnection);
            break;
        case EditorChord::GoToPlace:
            QMetaObject::invokeMethod(this, &TFGame::AskForPlace, Qt::QueuedConnection);
            break;
        case EditorChord::SelectCode:
            ApplyStateChord(chord);
            Note(kTileKeySelects);
            break;
        default:
            ApplyStateChord(chord);
            break;
    }
    UpdateStatus();
    if (editorState.zoom != zoomBefore) {
        emit ZoomChanged(editorState.zoom);
    }
}

void TFGame::ShowLevelBoard() {
    if (board_ == nullptr) {
        board_ = new LevelBoard(document_, sprites_, this);
        connect(board_, &LevelBoard::LevelChosen, this, [this](int level) {
            if (level != editorState.currentLevel) {
                EndSelection();
            }
            editorState.currentLevel = level;
            UpdateStatus();
        });
        connect(board_, &LevelBoard::LevelsChanged, this, &TFGame::ShowDocument);
        // The keys are the editor's again once the board is gone.
        connect(board_, &QDialog::finished, this, [this] { activateWindow(); });
    }
    board_->ShowOver(editorState.currentLevel);
}

void TFGame::AskForPlace() {
    bool answered = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("Перейти"), kAskForPlace,
                                               QLineEdit::Normal, QString(), &answered);
    if (!answered) {
        return;
    }
    const ParsedPlace parsed = ParsePlace(text);
    if (parsed.place) {
        Note(GoToPlace(editorState, *parsed.place));
    } else if (!parsed.refusal.isEmpty()) {
        Note(parsed.refusal);
    }
    UpdateStatus();
}

}  // namespace LevelEditor
