#pragma once

#include <atomic>
#include <cstdint>

#include "platform/PixelCanvas.h"

namespace LevelEditor {

// Whatever shows finished frames. PresentFrame hands over the whole composed frame in one
// call, so the receiver never sees a half-drawn picture; the receiver copies what it needs
// before returning, because the frame is drawn over again in the next tick.
class FrameSink {
public:
    FrameSink() = default;
    // A copy is another sink, with a number of its own.
    FrameSink(const FrameSink&) {}
    FrameSink& operator=(const FrameSink&) { return *this; }
    virtual ~FrameSink() = default;
    virtual void ShowFrame(const PixelBitmap& frame) = 0;

    // A number no other sink of the run has, not even one made later at the same address: a
    // tick that leaves out an unchanged frame tells by it whether the sink has shown that frame.
    std::uint64_t Serial() const { return serial_; }

private:
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }
    std::uint64_t serial_ = NextSerial();
};

}  // namespace LevelEditor
