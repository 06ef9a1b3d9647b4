/*
 * Shows each box in its own event loop, so a function returns only once the user has answered;
 * both questions share one helper and differ only in which button Return presses.
 */
#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace LevelEditor {

void ShowMessage(QWidget* parent, const QString& text) {
    // Titled with the program's own title, which the desktop then does not add a second time.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

namespace {

bool Ask(QWidget* parent, const QString& question, bool yesIsDefault) {
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), question,
                    QMessageBox::NoButton, parent);
    // The box owns both buttons, so these pointers are good only while it exists.
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yesIsDefault ? yes : no);
    // Closing the window counts as this button too, so leaving without a choice gives false.
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace

bool AskYesNo(QWidget* parent, const QString& question) {
    return Ask(parent, question, true);
}

bool AskYesNoDefaultNo(QWidget* parent, const QString& question) {
    return Ask(parent, question, false);
}

}  // namespace LevelEditor
