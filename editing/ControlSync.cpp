#include "editing/ControlSync.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

#include "platform/TCSpinEdit.h"
#include "session/EditorState.h"

namespace LevelEditor {

namespace {

// The tick writes every property every time; writing only real changes keeps it from
// repainting or firing events while nothing changes.
void ShowPanel(QWidget* panel) {
    if (panel->isHidden()) {
        panel->setVisible(true);
    }
}

void SelectRadio(QRadioButton* button) {
    if (!button->isChecked()) {
        button->setChecked(true);
    }
}

void SetCaption(QLabel* label, const QString& caption) {
    if (label->text() != caption) {
        label->setText(caption);
    }
}

void SyncBonusPanel(const EditorControls& controls, const LevelCell& cell) {
    if (cell.bonusKind != 0) {
        ShowPanel(controls.PanBonus);
    } else {
        HidePanel(controls.PanBonus);
    }
}

// Setting SPEED may run its change handler at once, which stores the shown (limited) speed
// back into the cell; the direction is read afterwards from the same cell.
void SyncEnemyPanel(const EditorControls& controls, const LevelCell& cell) {
    if (cell.enemyKind == 0) {
        HidePanel(controls.PanVrag);
        return;
    }
    controls.SPEED->SetValue(cell.enemySpeed);
    SelectRadio(cell.enemyDirection ? controls.RIGHT : controls.LEFT);
    ShowPanel(controls.PanVrag);
}

}  // namespace

QString LevelCaption(int currentLevel) {
    return QStringLiteral("УРОВЕНЬ  ") + QString::number(currentLevel + 1);
}

void HidePanel(QWidget* panel) {
    if (panel->isHidden()) {
        return;
    }
    // Qt would hand the focus of a hidden control to the next one in the tab chain; the
    // editor wants no control to hold it, so the focus is dropped before hiding.
    QWidget* focused = panel->window()->focusWidget();
    if (focused != nullptr && (focused == panel || panel->isAncestorOf(focused))) {
        focused->clearFocus();
    }
    panel->setVisible(false);
}

void SyncControls(const EditorControls& controls) {
    const LevelCell& cell = CursorCell();
    SyncBonusPanel(controls, cell);
    SyncEnemyPanel(controls, cell);
    controls.CSpinEdit1->SetValue(editorState.levelsToSave);
    SetCaption(controls.Label1, LevelCaption(editorState.currentLevel));
}

}  // namespace LevelEditor
