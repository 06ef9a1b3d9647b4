#pragma once

#include <cstdlib>

namespace LevelEditor {

// A property every input must keep; libFuzzer reports the abort as a finding, with the input.
inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace LevelEditor
