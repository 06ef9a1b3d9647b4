#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace LevelEditor {

void ShowMessage(QWidget* parent, const QString& text) {
    // Titled with the program's own title, which the desktop then does not add a second time.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace LevelEditor
