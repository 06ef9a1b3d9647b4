#pragma once

#include <QString>

namespace LevelEditor {

// Plays a wave file and returns only when it has finished. A file that is missing or cannot be
// played is replaced by a short default sound; playing never fails.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // relativePath is relative to the working directory, e.g. "Sound/TavStep.wav".
    virtual void PlaySync(const QString& relativePath) = 0;
};

}  // namespace LevelEditor
