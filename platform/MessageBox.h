#pragma once

#include <QString>

class QWidget;

namespace LevelEditor {

// A modal message box with one OK button; returns when the user has closed it.
void ShowMessage(QWidget* parent, const QString& text);

// A modal question with the buttons "Да" and "Нет"; "Да" is the default, which Return answers,
// and Escape answers "Нет". True for "Да".
bool AskYesNo(QWidget* parent, const QString& question);

// The same question with "Нет" the default: for what cannot be taken back, Return and Escape
// both answer "Нет".
bool AskYesNoDefaultNo(QWidget* parent, const QString& question);

}  // namespace LevelEditor
