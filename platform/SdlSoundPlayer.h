#pragma once

#include "platform/SoundPlayer.h"

// Plays wave files through SDL2's audio, blocking until each has been heard. The audio device
// is opened once and kept open; without a sound card it falls back to SDL's silent "dummy"
// driver so that playing still takes as long as the sound.
class SdlSoundPlayer : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Looks for relativePath under the working directory, then in the folder of the program.
    void PlaySync(const QString& relativePath) override;
};
