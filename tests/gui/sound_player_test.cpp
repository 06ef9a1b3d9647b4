#include <SDL.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/SdlSoundPlayer.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

namespace {

// The editor's own sounds, in the source tree beside this test.
QString AssetSound(const QString& name) {
    // The source folder as the build knows it: __FILE__ may be relative to where the compiler
    // ran, and the tests change the working folder.
    return QDir(QStringLiteral(TEST_SOURCE_DIR))
        .filePath(QStringLiteral("../assets/Sound/") + name);
}

// How many sample frames a wave file holds and how many it has per second, as SDL reads it;
// no frames when SDL cannot read it.
struct WaveLength {
    qint64 frames = 0;
    int frequency = 1;
};

WaveLength LengthOf(const QString& path) {
    SDL_AudioSpec waveFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(QFile::encodeName(path).constData(), &waveFormat, &data, &length) == nullptr) {
        return {};
    }
    SDL_FreeWAV(data);
    const int frameBytes = SDL_AUDIO_BITSIZE(waveFormat.format) / 8 * waveFormat.channels;
    return {qint64(length) / frameBytes, waveFormat.freq};
}

int LengthMs(const QString& path) {
    const WaveLength length = LengthOf(path);
    return static_cast<int>(length.frames * 1000 / length.frequency);
}

// Lasts of the built-in sound played in place of a missing or broken file.
constexpr int kDefaultSoundMs = 80;

// What a file in the working or program folder holds.
enum class Content { None, StepSound, ClickSound, Garbage, Empty, TruncatedStep };

void Write(const QString& folder, const QString& relativePath, Content content) {
    if (content == Content::None) {
        return;
    }
    const QString path = QDir(folder).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    switch (content) {
        case Content::StepSound:
            QFile::copy(AssetSound("TavStep.wav"), path);
            break;
        case Content::ClickSound:
            QFile::copy(AssetSound("TavClick.wav"), path);
            break;
        case Content::TruncatedStep: {
            QFile source(AssetSound("TavStep.wav"));
            QFile target(path);
            if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly)) {
                target.write(source.read(60));
            }
            break;
        }
        case Content::Garbage:
        case Content::Empty: {
            QFile target(path);
            if (target.open(QIODevice::WriteOnly) && content == Content::Garbage) {
                target.write("RIFF\x10\x00\x00\x00WAVEfmt garbage that is no wave file at all");
            }
            break;
        }
        case Content::None:
            break;
    }
}

// A working folder, a program folder and an installed data folder of their own, the working one
// made current for the time of a test.
struct SoundFolders {
    QTemporaryDir working;
    QTemporaryDir program;
    QTemporaryDir data;
    QString previousCurrent = QDir::currentPath();

    SoundFolders() { QDir::setCurrent(working.path()); }
    ~SoundFolders() { QDir::setCurrent(previousCurrent); }
    SoundFolders(const SoundFolders&) = delete;
    SoundFolders& operator=(const SoundFolders&) = delete;

    QString WorkingFile(const QString& relativePath) const {
        return QFileInfo(QDir(working.path()), relativePath).absoluteFilePath();
    }
    QString ProgramFile(const QString& relativePath) const {
        return QFileInfo(QDir(program.path()), relativePath).absoluteFilePath();
    }
    QString DataFile(const QString& relativePath) const {
        return QFileInfo(QDir(data.path()), relativePath).absoluteFilePath();
    }
};

int ElapsedMsOfPlaying(SdlSoundPlayer& player, const QString& relativePath) {
    QElapsedTimer timer;
    timer.start();
    player.PlaySync(relativePath);
    return static_cast<int>(timer.elapsed());
}

}  // namespace

Q_DECLARE_METATYPE(Content)

class SoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decodingKeepsTheWholeSound_data();
    void decodingKeepsTheWholeSound();
    void playingBlocksUntilTheSoundIsHeard_data();
    void playingBlocksUntilTheSoundIsHeard();
    void fileIsLookedForInWorkingThenShippedFolders_data();
    void fileIsLookedForInWorkingThenShippedFolders();
    void fileChangesBetweenPlaysAreSeen_data();
    void fileChangesBetweenPlaysAreSeen();
    void driverThatCannotStartFallsBackToTheSilentOne();
    void aSoundAfterTheDeviceRestedTakesItsLength();
    void pausedThreadNeverSleepsPastTheSound_data();
    void pausedThreadNeverSleepsPastTheSound();
};

void SoundPlayerTest::initTestCase() {
    QVERIFY2(LengthMs(AssetSound("TavStep.wav")) > 0, "the step sound is missing from assets");
    QVERIFY2(LengthMs(AssetSound("TavClick.wav")) > 0, "the click sound is missing from assets");
}

void SoundPlayerTest::decodingKeepsTheWholeSound_data() {
    QTest::addColumn<Content>("content");

    QTest::newRow("step sound") << Content::StepSound;
    QTest::newRow("click sound") << Content::ClickSound;
    QTest::newRow("cut-off file") << Content::TruncatedStep;
    QTest::newRow("garbage bytes") << Content::Garbage;
    QTest::newRow("empty file") << Content::Empty;
    QTest::newRow("missing file") << Content::None;
}

// Converted to the playing format, a sound lasts as long as the file: nothing is lost at
// either end, and a file SDL cannot read gives nothing.
void SoundPlayerTest::decodingKeepsTheWholeSound() {
    QFETCH(Content, content);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("Sound/sound.wav");
    Write(folder.path(), "Sound/sound.wav", content);

    const QByteArray samples = DecodeWaveFile(path);

    const WaveLength file = LengthOf(path);
    const qint64 expectedFrames = file.frames * kSoundFrequency / file.frequency;
    const qint64 frames = samples.size() / qsizetype(sizeof(Sint16));
    QVERIFY2(qAbs(frames - expectedFrames) <= 2,
             qPrintable(QString("%1 frames decoded, %2 expected").arg(frames).arg(expectedFrames)));
}

void SoundPlayerTest::playingBlocksUntilTheSoundIsHeard_data() {
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("playsTheFile");

    const QString step = "Sound/TavStep.wav";
    QTest::newRow("step sound") << Content::StepSound << step << true;
    QTest::newRow("click sound") << Content::ClickSound << "Sound/TavClick.wav" << true;
    QTest::newRow("path written with a backslash")
        << Content::StepSound << "Sound\\TavStep.wav" << true;
    QTest::newRow("missing file") << Content::None << step << false;
    QTest::newRow("garbage bytes") << Content::Garbage << step << false;
    QTest::newRow("empty file") << Content::Empty << step << false;
}

void SoundPlayerTest::playingBlocksUntilTheSoundIsHeard() {
    QFETCH(Content, content);
    QFETCH(QString, relativePath);
    QFETCH(bool, playsTheFile);
    SoundFolders folders;
    const QString fileName = QString(relativePath).replace('\\', '/');
    Write(folders.working.path(), fileName, content);
    SdlSoundPlayer player({folders.program.path()});

    // Twice: the second play comes from what the first one decoded.
    for (int play = 0; play < 2; ++play) {
        const int elapsedMs = ElapsedMsOfPlaying(player, relativePath);

        const QString played = playsTheFile ? folders.WorkingFile(fileName) : QString();
        QCOMPARE(player.LastPlayedFile(), played);
        const int soundMs = playsTheFile ? LengthMs(played) : kDefaultSoundMs;
        QVERIFY2(elapsedMs >= soundMs / 2,
                 qPrintable(
                     QString("returned after %1 ms of a %2 ms sound").arg(elapsedMs).arg(soundMs)));
    }
}

void SoundPlayerTest::fileIsLookedForInWorkingThenShippedFolders_data() {
    QTest::addColumn<Content>("inWorkingFolder");
    QTest::addColumn<Content>("inProgramFolder");
    QTest::addColumn<Content>("inDataFolder");
    QTest::addColumn<QString>("playedFrom");  // "working", "program", "data" or "" for the default

    const Content none = Content::None;
    const Content step = Content::StepSound;
    QTest::newRow("only in the working folder") << step << none << none << "working";
    QTest::newRow("only in the program folder") << none << step << none << "program";
    QTest::newRow("only in the installed data folder") << none << none << step << "data";
    QTest::newRow("in all") << step << Content::ClickSound << Content::ClickSound << "working";
    QTest::newRow("beside the program and installed")
        << none << step << Content::ClickSound << "program";
    QTest::newRow("in none") << none << none << none << "";
    QTest::newRow("broken in the working folder") << Content::Garbage << step << step << "";
}

// The working folder first (a designer's own sounds), then beside the program (a build
// folder), then the installed data folder.
void SoundPlayerTest::fileIsLookedForInWorkingThenShippedFolders() {
    QFETCH(Content, inWorkingFolder);
    QFETCH(Content, inProgramFolder);
    QFETCH(Content, inDataFolder);
    QFETCH(QString, playedFrom);
    SoundFolders folders;
    const QString relativePath = "Sound/TavStep.wav";
    Write(folders.working.path(), relativePath, inWorkingFolder);
    Write(folders.program.path(), relativePath, inProgramFolder);
    Write(folders.data.path(), relativePath, inDataFolder);
    SdlSoundPlayer player({folders.program.path(), folders.data.path()});

    player.PlaySync(relativePath);

    const QString expected = playedFrom == "working"   ? folders.WorkingFile(relativePath)
                             : playedFrom == "program" ? folders.ProgramFile(relativePath)
                             : playedFrom == "data"    ? folders.DataFile(relativePath)
                                                       : QString();
    QCOMPARE(player.LastPlayedFile(), expected);
}

void SoundPlayerTest::fileChangesBetweenPlaysAreSeen_data() {
    QTest::addColumn<Content>("before");
    QTest::addColumn<Content>("after");
    QTest::addColumn<bool>("secondPlaysTheFile");

    QTest::newRow("appears after a miss") << Content::None << Content::StepSound << true;
    QTest::newRow("mended after being broken") << Content::Garbage << Content::StepSound << true;
    QTest::newRow("broken after being played") << Content::StepSound << Content::Garbage << false;
    // SDL decodes a cut-off file up to where it ends; what is there is played.
    QTest::newRow("cut short after being played")
        << Content::StepSound << Content::TruncatedStep << true;
}

void SoundPlayerTest::fileChangesBetweenPlaysAreSeen() {
    QFETCH(Content, before);
    QFETCH(Content, after);
    QFETCH(bool, secondPlaysTheFile);
    SoundFolders folders;
    const QString relativePath = "Sound/TavClick.wav";
    Write(folders.working.path(), relativePath, before);
    SdlSoundPlayer player({folders.program.path()});
    player.PlaySync(relativePath);

    Write(folders.working.path(), relativePath, after);
    player.PlaySync(relativePath);

    QCOMPARE(player.LastPlayedFile(),
             secondPlaysTheFile ? folders.WorkingFile(relativePath) : QString());
}

void SoundPlayerTest::aSoundAfterTheDeviceRestedTakesItsLength() {
    SoundFolders folders;
    Write(folders.working.path(), "Sound/TavStep.wav", Content::StepSound);
    SdlSoundPlayer player({folders.program.path()});
    const int soundMs = LengthMs(folders.WorkingFile("Sound/TavStep.wav"));
    QVERIFY(ElapsedMsOfPlaying(player, "Sound/TavStep.wav") >= soundMs / 2);

    // The device closes a few seconds after the last sound, and opens again for the next.
    QTest::qWait(3500);

    const int elapsedMs = ElapsedMsOfPlaying(player, "Sound/TavStep.wav");
    QVERIFY2(
        elapsedMs >= soundMs / 2,
        qPrintable(QString("returned after %1 ms of a %2 ms sound").arg(elapsedMs).arg(soundMs)));
    QCOMPARE(player.LastPlayedFile(), folders.WorkingFile("Sound/TavStep.wav"));
}

void SoundPlayerTest::driverThatCannotStartFallsBackToTheSilentOne() {
    SoundFolders folders;
    const QString relativePath = "Sound/TavStep.wav";
    Write(folders.working.path(), relativePath, Content::StepSound);
    const QByteArray previousDriver = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    auto player = std::make_unique<SdlSoundPlayer>(QStringList{folders.program.path()});
    qputenv("SDL_AUDIODRIVER", previousDriver);

    const int elapsedMs = ElapsedMsOfPlaying(*player, relativePath);

    QCOMPARE(QByteArray(SDL_GetCurrentAudioDriver()), QByteArray("dummy"));
    QCOMPARE(player->LastPlayedFile(), folders.WorkingFile(relativePath));
    const int soundMs = LengthMs(folders.WorkingFile(relativePath));
    QVERIFY2(
        elapsedMs >= soundMs / 2,
        qPrintable(QString("returned after %1 ms of a %2 ms sound").arg(elapsedMs).arg(soundMs)));
    // SDL's "disk" driver would have written its output here.
    QVERIFY(!QFileInfo::exists(folders.WorkingFile("sdlaudio.raw")));
}

// A clock that moves on by a fixed step at every reading, as a thread that the system pauses
// again and again sees it; it keeps every sleep it was asked for.
class JumpingClock : public SoundClock {
public:
    explicit JumpingClock(std::uint64_t stepMs) : stepMs_(stepMs) {}

    std::uint64_t NowMs() override { return now_ += stepMs_; }
    void SleepMs(std::uint32_t milliseconds) override {
        sleeps << milliseconds;
        now_ += milliseconds;
    }

    QList<std::uint32_t> sleeps;

private:
    std::uint64_t stepMs_;
    std::uint64_t now_ = 1'000'000;
};

void SoundPlayerTest::pausedThreadNeverSleepsPastTheSound_data() {
    QTest::addColumn<int>("pauseMs");

    QTest::newRow("no pause") << 0;
    QTest::newRow("paused longer than the device buffer") << 50;
    QTest::newRow("paused longer than the sound") << 5'000;
}

void SoundPlayerTest::pausedThreadNeverSleepsPastTheSound() {
    QFETCH(int, pauseMs);
    SoundFolders folders;
    Write(folders.working.path(), "Sound/TavStep.wav", Content::StepSound);
    JumpingClock clock(pauseMs);
    SdlSoundPlayer player({folders.program.path()}, &clock);

    player.PlaySync("Sound/TavStep.wav");

    // However the clock jumps, no single wait is longer than the sound with its buffer.
    const int soundMs = LengthMs(folders.WorkingFile("Sound/TavStep.wav"));
    for (const std::uint32_t sleep : std::as_const(clock.sleeps)) {
        QVERIFY2(sleep <= std::uint32_t(soundMs + 100),
                 qPrintable(QString("slept %1 ms for a %2 ms sound").arg(sleep).arg(soundMs)));
    }
}

GUI_QTEST_MAIN(SoundPlayerTest)
#include "sound_player_test.moc"
