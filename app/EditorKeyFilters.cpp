/*
 * Installs the filters on the application and takes them off again, so qApp must exist for this
 * object's whole life. A key state that is no QObject is left out.
 */
#include "app/EditorKeyFilters.h"

#include <QCoreApplication>

#include "platform/KeyState.h"
#include "platform/KeyboardStateFilter.h"

namespace LevelEditor {

EditorKeyFilters::EditorKeyFilters(QWidget* window, KeyState& keys)
    : keyState_(dynamic_cast<QObject*>(&keys)), controls_(window) {
    if (keyState_ != nullptr) {
        qApp->installEventFilter(keyState_);
    }
    // The lambda keeps a bare pointer, so the key state must outlive commands_.
    if (auto* filter = dynamic_cast<KeyboardStateFilter*>(&keys)) {
        commands_.SetHeldNow([filter](PhysicalKeys::Key key) { return filter->HeldNow(key); });
    }
    qApp->installEventFilter(&controls_);
    qApp->installEventFilter(&commands_);
}

EditorKeyFilters::~EditorKeyFilters() {
    qApp->removeEventFilter(&commands_);
    qApp->removeEventFilter(&controls_);
    if (keyState_ != nullptr) {
        qApp->removeEventFilter(keyState_);
    }
}

}  // namespace LevelEditor
