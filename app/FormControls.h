#pragma once

#include <QRect>
#include <QString>

class QWidget;
class QPushButton;
class QGroupBox;
class QLabel;

namespace LevelEditor {

class TCSpinEdit;

// The controls of the window's form, made as the design has them: each named (the name the
// editor knows it by) and placed in its parent.

template <typename Control>
Control* Named(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const QString& caption);
// Group boxes and the panel are windows of their own in the design: they hide whatever lies
// beneath them, the editor picture included, behind the face colour.
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect geometry, const QString& caption);
QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption);
// A spin edit in the design's silver and font, at its lowest value.
TCSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, QRect geometry, int minValue,
                         int maxValue);

}  // namespace LevelEditor
