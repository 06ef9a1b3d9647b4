/*
 * Builds the form's widgets: each maker passes its new control through Named for its object name
 * and place, then sets any look of its kind. The parent given owns the control.
 */
#include "app/FormControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/ControlFonts.h"
#include "platform/TCSpinEdit.h"

namespace LevelEditor {

namespace {

const QColor kSilver(192, 192, 192);

}  // namespace

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    return Named(new QPushButton(caption, parent), name, geometry);
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    QGroupBox* box = Named(new QGroupBox(caption, parent), name, geometry);
    // A child widget otherwise leaves its background unfilled, and what lies under it would show
    // through.
    box->setAutoFillBackground(true);
    return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    QLabel* label = Named(new QLabel(parent), name, geometry);
    // By default QLabel guesses the format, so a caption that looks like HTML would be drawn as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(caption);
    return label;
}

TCSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, QRect geometry, int minValue,
                         int maxValue) {
    TCSpinEdit* spinEdit = Named(new TCSpinEdit(parent), name, geometry);
    spinEdit->SetMinValue(minValue);
    spinEdit->SetMaxValue(maxValue);
    spinEdit->SetValue(minValue);
    spinEdit->setFont(CaptionFont(kComicFace, 12, true));
    // This is a copy: the new colour reaches the control only through setPalette.
    QPalette palette = spinEdit->palette();
    palette.setColor(QPalette::Base, kSilver);
    spinEdit->setPalette(palette);
    return spinEdit;
}

}  // namespace LevelEditor
