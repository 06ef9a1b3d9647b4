#pragma once

#include <QSet>
#include <initializer_list>
#include <vector>

#include "platform/KeyState.h"

namespace LevelEditor {

// A key state whose held keys a test sets by hand. It remembers which keys were asked about,
// in order, so a test can tell which keys a tick examined and where it stopped.
class FakeKeyState : public KeyState {
public:
    FakeKeyState() = default;
    FakeKeyState(std::initializer_list<int> held) {
        for (int key : held) {
            Press(key);
        }
    }

    void Press(int virtualKey) { held_.insert(virtualKey); }
    void Release(int virtualKey) { held_.remove(virtualKey); }

    bool IsKeyDown(int virtualKey) const override {
        asked_.push_back(virtualKey);
        return held_.contains(virtualKey);
    }

    // The keys asked about since the last ForgetAsked, in the order they were asked.
    const std::vector<int>& Asked() const { return asked_; }
    void ForgetAsked() { asked_.clear(); }

private:
    QSet<int> held_;
    mutable std::vector<int> asked_;
};

}  // namespace LevelEditor
