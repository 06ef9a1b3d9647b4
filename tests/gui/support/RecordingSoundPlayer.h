#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/SoundPlayer.h"

namespace LevelEditor {

// A sound player that plays nothing and returns at once, keeping the paths it was asked to
// play in order. onPlay, when set, runs inside each PlaySync, so a test can look at the state
// at the moment a sound would be heard (or change it, as a user would while a sound plays).
class RecordingSoundPlayer : public SoundPlayer {
public:
    void PlaySync(const QString& relativePath) override {
        played.append(relativePath);
        if (onPlay) {
            onPlay(relativePath);
        }
    }

    QStringList played;
    std::function<void(const QString&)> onPlay;
};

}  // namespace LevelEditor
