#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>

#include "platform/SoundPlayer.h"

namespace LevelEditor {

// The clock a player waits by: milliseconds since some start, and a blocking sleep. SDL's by
// default; a test puts in one that jumps, as a thread paused by the system sees time jump.
class SoundClock {
public:
    virtual ~SoundClock() = default;
    virtual std::uint64_t NowMs();
    virtual void SleepMs(std::uint32_t milliseconds);
};

// Plays wave files through SDL2's audio, blocking until each has been heard. The audio device
// is kept open while sounds follow each other (a held key plays one after another) and closed
// when none has played for a few seconds, since an open device keeps SDL's audio thread waking
// for every buffer; without a sound card it falls back to SDL's silent "dummy" driver so that
// playing still takes as long as the sound.
class SdlSoundPlayer : public SoundPlayer {
public:
    // Falls back to shippedFolders, in their order, when the working directory has no such file.
    // Waits by clock when one is given (it must outlive the player), else by SDL's.
    explicit SdlSoundPlayer(const QStringList& shippedFolders, SoundClock* clock = nullptr);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Looks for relativePath under the working directory, then in the shipped folders.
    void PlaySync(const QString& relativePath) override;

    // The file the last PlaySync played, or an empty text when it played the default sound.
    QString LastPlayedFile() const { return lastPlayedFile_; }

private:
    // A decoded file in the device's format; empty samples when the file could not be decoded.
    // Kept with the file's size and time so that a replaced file is decoded again.
    struct DecodedFile {
        QDateTime modified;
        qint64 size = 0;
        QByteArray samples;
    };

    void StartAudio();
    bool OpenDevice();
    void CloseDevice();
    const QByteArray* SamplesOf(const QString& path);
    void PlayAndWait(const QByteArray& samples);

    QStringList shippedFolders_;
    SoundClock sdlClock_;
    SoundClock& clock_;
    bool subsystemStarted_ = false;
    bool hasDevice_ = false;  // a device opens: a sound card, or the silent one
    quint32 device_ = 0;      // 0: not open now
    QTimer rest_;             // closes the device once no sound has played for a while
    QByteArray defaultSound_;
    QHash<QString, DecodedFile> decodedFiles_;  // by absolute path
    QString lastPlayedFile_;
};

// The format every sound is played in: mono, signed 16-bit samples, this many per second.
inline constexpr int kSoundFrequency = 44100;

// The samples of a wave file converted to that format; empty when SDL cannot decode it.
QByteArray DecodeWaveFile(const QString& path);

// The file to play for relativePath: under workingFolder if it is there, else under the first
// of shippedFolders that has it, else an empty text.
QString FindSoundFile(const QString& relativePath, const QString& workingFolder,
                      const QStringList& shippedFolders);

}  // namespace LevelEditor
