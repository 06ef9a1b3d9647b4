#pragma once

#include "platform/PixelCanvas.h"

namespace LevelEditor {

// Whatever shows finished frames. PresentFrame hands over the whole composed frame in one
// call, so the receiver never sees a half-drawn picture; the receiver copies what it needs
// before returning, because the frame is drawn over again in the next tick.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void ShowFrame(const PixelBitmap& frame) = 0;
};

}  // namespace LevelEditor
