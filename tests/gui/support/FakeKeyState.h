#pragma once

#include <QSet>
#include <deque>
#include <initializer_list>
#include <vector>

#include "platform/KeyState.h"

namespace LevelEditor {

// A key state whose presses and held keys a test sets by hand. It remembers which keys were
// looked at, in order (a press taken, or a key asked about), so a test can tell which keys a
// tick examined and where it stopped.
class FakeKeyState : public KeyState {
public:
    FakeKeyState() = default;
    // The keys pressed since the last tick, in this order, and held since.
    FakeKeyState(std::initializer_list<int> pressed) {
        for (int key : pressed) {
            Press(key);
        }
    }

    // The key goes down: one press for the commands to take (Shift with it when held), and
    // held until released. Shift itself is only held.
    void Press(int virtualKey) {
        if (virtualKey != VK_SHIFT) {
            presses_.push_back({virtualKey, held_.contains(VK_SHIFT)});
        }
        held_.insert(virtualKey);
    }
    // The key is held since before the last tick: its press was taken already.
    void Hold(int virtualKey) { held_.insert(virtualKey); }
    void Release(int virtualKey) { held_.remove(virtualKey); }

    bool IsKeyDown(int virtualKey) const override {
        asked_.push_back(virtualKey);
        return held_.contains(virtualKey);
    }
    // A key held here has been held past the repeat delay: the delay itself is the real key
    // filter's, and its tests go through it.
    bool IsKeyRepeating(int virtualKey) const override { return held_.contains(virtualKey); }
    bool IsKeyDownAsOfInput(int virtualKey) const override { return held_.contains(virtualKey); }

    std::optional<KeyPress> TakePress() override {
        if (presses_.empty()) {
            return std::nullopt;
        }
        const KeyPress press = presses_.front();
        presses_.pop_front();
        asked_.push_back(press.virtualKey);
        return press;
    }

    // The keys looked at since the last ForgetAsked, in the order they were looked at.
    const std::vector<int>& Asked() const { return asked_; }
    void ForgetAsked() { asked_.clear(); }
    // The presses not taken yet.
    std::size_t PressesLeft() const { return presses_.size(); }

private:
    QSet<int> held_;
    std::deque<KeyPress> presses_;
    mutable std::vector<int> asked_;
};

}  // namespace LevelEditor
