#pragma once

#include <QString>

class QWidget;

namespace LevelEditor {

// A modal message box with one OK button; returns when the user has closed it.
void ShowMessage(QWidget* parent, const QString& text);

}  // namespace LevelEditor
