/*
 * Builds the QApplication in a function-local static, so later calls do nothing.
 */
#include "bench_application.h"

#include <QApplication>
#include <memory>

namespace LevelEditor {

void EnsureBenchApplication() {
    // QApplication keeps referring to these, so they must outlive it.
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QApplication> application = [] {
        // Read during construction, so set first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
}

}  // namespace LevelEditor
