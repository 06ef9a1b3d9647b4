#include "platform/SdlSoundPlayer.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtMath>
#include <algorithm>

namespace LevelEditor {

namespace {

// The one format every sound is converted to before it is queued.
constexpr int kDeviceFrequency = kSoundFrequency;
constexpr SDL_AudioFormat kDeviceFormat = AUDIO_S16SYS;
constexpr Uint8 kDeviceChannels = 1;
constexpr int kBytesPerFrame = 2;
// A short device buffer keeps the wait after the last sample small (the default of 4096
// samples would add up to a quarter of a second to every sound).
constexpr Uint16 kDeviceBufferFrames = 512;
// How long the device stays open after the last sound: longer than the pauses between the
// sounds of a held key or of quick taps, short against an idle editor's minutes.
constexpr int kRestAfterMs = 3000;
// How much longer than a sound's length to wait before giving up on a device that stalls.
constexpr int kStallAllowanceMs = 1000;

int DurationMs(qsizetype bytes) {
    return static_cast<int>(bytes / kBytesPerFrame * 1000 / kDeviceFrequency);
}

int DeviceBufferMs() {
    return (kDeviceBufferFrames * 1000 + kDeviceFrequency - 1) / kDeviceFrequency;
}

// The sound played in place of a file that is missing or cannot be decoded: a soft 80 ms
// beep with gentle edges, made here so that it never depends on a file.
QByteArray MakeDefaultSound() {
    constexpr int kLengthMs = 80;
    constexpr double kPitchHz = 660.0;
    constexpr double kPeak = 0.2 * 32767;
    constexpr int kAttackFrames = kDeviceFrequency * 5 / 1000;
    constexpr int kReleaseFrames = kDeviceFrequency * 40 / 1000;
    constexpr int frames = kDeviceFrequency * kLengthMs / 1000;
    QByteArray sound(frames * kBytesPerFrame, Qt::Uninitialized);
    auto* samples = reinterpret_cast<Sint16*>(sound.data());
    for (int frame = 0; frame < frames; ++frame) {
        const double envelope =
            std::min({1.0, double(frame) / kAttackFrames, double(frames - frame) / kReleaseFrames});
        const double wave = qSin(2 * M_PI * kPitchHz * frame / kDeviceFrequency);
        samples[frame] = static_cast<Sint16>(kPeak * envelope * wave);
    }
    return sound;
}

// Converts decoded wave data to the device's format; empty when SDL cannot convert it.
// SDL_AudioCVT rather than SDL_AudioStream: when it resamples, the stream of this SDL version
// (2.26) loses the last 23 ms of a sound even after a flush, nearly half of a short click.
QByteArray ConvertToDeviceFormat(const SDL_AudioSpec& waveFormat, const Uint8* data,
                                 Uint32 length) {
    SDL_AudioCVT conversion;
    const int needed =
        SDL_BuildAudioCVT(&conversion, waveFormat.format, waveFormat.channels, waveFormat.freq,
                          kDeviceFormat, kDeviceChannels, kDeviceFrequency);
    if (needed < 0) {
        return {};
    }
    QByteArray converted(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    if (needed == 0) {
        return converted;
    }
    conversion.len = static_cast<int>(length);
    converted.resize(qsizetype{conversion.len} * conversion.len_mult);
    conversion.buf = reinterpret_cast<Uint8*>(converted.data());
    if (SDL_ConvertAudio(&conversion) != 0) {
        return {};
    }
    converted.resize(conversion.len_cvt);
    return converted;
}

// ALSA reports every device it cannot open with a line on standard error, nine of them at each
// start on a machine without a sound card, where the silent driver is all there is. SDL goes
// on to the next driver by itself; the lines only alarm whoever started the editor.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QByteArray DecodeWaveFile(const QString& path) {
    SDL_AudioSpec waveFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(QFile::encodeName(path).constData(), &waveFormat, &data, &length) == nullptr) {
        return {};
    }
    QByteArray converted = ConvertToDeviceFormat(waveFormat, data, length);
    SDL_FreeWAV(data);
    return converted;
}

QString FindSoundFile(const QString& relativePath, const QString& workingFolder,
                      const QStringList& shippedFolders) {
    // The file names are written with a backslash in places; both mean a folder here.
    QString path = relativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& folder : QStringList{workingFolder} + shippedFolders) {
        const QFileInfo file(QDir(folder), path);
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return {};
}

std::uint64_t SoundClock::NowMs() {
    return SDL_GetTicks64();
}

void SoundClock::SleepMs(std::uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

SdlSoundPlayer::SdlSoundPlayer(const QStringList& shippedFolders, SoundClock* clock)
    : shippedFolders_(shippedFolders),
      clock_(clock != nullptr ? *clock : sdlClock_),
      defaultSound_(MakeDefaultSound()) {
    rest_.setSingleShot(true);
    rest_.setInterval(kRestAfterMs);
    QObject::connect(&rest_, &QTimer::timeout, [this] { CloseDevice(); });
    StartAudio();
    hasDevice_ = device_ != 0;
    rest_.start();
}

SdlSoundPlayer::~SdlSoundPlayer() {
    CloseDevice();
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        SDL_AudioQuit();
    }
}

void SdlSoundPlayer::StartAudio() {
    // SDL would otherwise catch Ctrl+C and termination signals and turn them into events that
    // this program never reads, so the editor could not be stopped that way.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL loads the same ALSA library, so its errors come to this handler.
    snd_lib_error_set_handler(&IgnoreAlsaError);
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystemStarted_ && OpenDevice()) {
        return;
    }
    // No sound card (or no working driver): the silent driver still takes as long as a sound
    // to play it, so held keys keep their pace. SDL does not fall back by itself.
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") == 0) {
        OpenDevice();
    }
}

void SdlSoundPlayer::CloseDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

bool SdlSoundPlayer::OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kDeviceFrequency;
    wanted.format = kDeviceFormat;
    wanted.channels = kDeviceChannels;
    wanted.samples = kDeviceBufferFrames;
    // With no changes allowed SDL converts to whatever the hardware wants, so the format
    // above is the one to queue.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    // It stays paused while nothing plays: a running device wakes its thread for every buffer,
    // silence included, which an idle editor would pay for all the time.
    return device_ != 0;
}

void SdlSoundPlayer::PlaySync(const QString& relativePath) {
    const QString path = FindSoundFile(relativePath, QDir::currentPath(), shippedFolders_);
    const QByteArray* samples = path.isEmpty() ? nullptr : SamplesOf(path);
    if (samples == nullptr || samples->isEmpty()) {
        lastPlayedFile_.clear();
        PlayAndWait(defaultSound_);
        return;
    }
    lastPlayedFile_ = path;
    PlayAndWait(*samples);
}

const QByteArray* SdlSoundPlayer::SamplesOf(const QString& path) {
    // A held key plays the same file every tick: decode it once, and again only when the
    // file has been replaced.
    const QFileInfo file(path);
    auto known = decodedFiles_.find(path);
    if (known != decodedFiles_.end() && known->modified == file.lastModified() &&
        known->size == file.size()) {
        return &known->samples;
    }
    DecodedFile decoded{file.lastModified(), file.size(), DecodeWaveFile(path)};
    return &decodedFiles_.insert(path, decoded)->samples;
}

void SdlSoundPlayer::PlayAndWait(const QByteArray& samples) {
    const Uint64 start = clock_.NowMs();
    const Uint64 end = start + DurationMs(samples.size());
    if (device_ == 0 && hasDevice_) {
        OpenDevice();
    }
    if (device_ != 0) {
        SDL_ClearQueuedAudio(device_);
        SDL_QueueAudio(device_, samples.constData(), static_cast<Uint32>(samples.size()));
        SDL_PauseAudioDevice(device_, 0);
        const Uint64 giveUp = end + kStallAllowanceMs;
        while (SDL_GetQueuedAudioSize(device_) > 0 && clock_.NowMs() < giveUp) {
            clock_.SleepMs(1);
        }
        SDL_ClearQueuedAudio(device_);
    }
    // The last samples have left the queue but still sit in the device's buffer; and SDL may
    // take a few buffers ahead at the start, so the queue can empty before the sound's length
    // has passed. Without any device, this keeps the pace of the sound all the same.
    // One reading of the clock: with a second one, a pause of the thread between the two
    // would make the remaining time negative and the unsigned wait some 49 days.
    const Uint64 now = clock_.NowMs();
    const Uint64 heard = std::max(now + DeviceBufferMs(), end);
    clock_.SleepMs(static_cast<Uint32>(heard - now));
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, 1);
    }
    rest_.start();
}

}  // namespace LevelEditor
