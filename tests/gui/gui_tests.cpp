// The window tests' program: gui_tests CLASS [Qt Test options...] runs the test class CLASS
// (see support/GuiTestMain.h); without a known class it lists them.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/GuiTestMain.h"

namespace LevelEditor::GuiTests {
namespace {

std::map<std::string, Run>& Runs() {
    static std::map<std::string, Run> runs;
    return runs;
}

}  // namespace

bool Register(const char* className, Run run) {
    Runs().emplace(className, run);
    return true;
}

}  // namespace LevelEditor::GuiTests

int main(int argc, char** argv) {
    using LevelEditor::GuiTests::Runs;
    const auto found = argc > 1 ? Runs().find(argv[1]) : Runs().end();
    if (found == Runs().end()) {
        std::fprintf(stderr, "Usage: %s CLASS [Qt Test options...], where CLASS is one of:\n",
                     argv[0]);
        for (const auto& [name, run] : Runs()) {
            std::fprintf(stderr, "  %s\n", name.c_str());
        }
        return 2;
    }
    // The class's run sees the program's name and the options after the class, as a test
    // program of its own would.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}
