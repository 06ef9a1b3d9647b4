/*
 * Sends a prefixed warning line to standard error, flushed at once.
 */
#include "session/DesignerPrompts.h"

#include <QTextStream>

namespace LevelEditor {

void DesignerPrompts::Warn(const QString& text) {
    QTextStream(stderr) << "editor: " << text << Qt::endl;
}

}  // namespace LevelEditor
