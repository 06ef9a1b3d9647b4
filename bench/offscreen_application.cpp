/*
 * Function-local statics build the application on the first call and keep the arguments it refers
 * to alive.
 */
#include "offscreen_application.h"

#include <memory>

namespace LevelEditor {

QApplication& OffscreenApplication() {
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> application = [] {
        // Must precede the constructor, which picks the platform plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *application;
}

}  // namespace LevelEditor
