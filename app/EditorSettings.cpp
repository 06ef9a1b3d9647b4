/*
 * Holds the settings in values_, read once from an INI file by the constructor; a changed value
 * goes through Remember, which stores it and has Write put it into the file at once. The getters
 * look only at values_ and cope with a missing or unusable entry themselves. The first failure to
 * read or write sets inMemoryOnly_, after which the file is left alone, so that a file that could
 * not be read is not replaced.
 */
#include "app/EditorSettings.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <cerrno>

#include "app/IniText.h"
#include "files/AtomicFileWriter.h"
#include "files/MessageText.h"
#include "files/WholeFile.h"
#include "platform/KeyRepeat.h"

namespace LevelEditor {

namespace {

// The zoom as the pixels a cell's side takes, as the recovery copy records it.
const QString kZoomKey = QStringLiteral("picture/cellPixels");
const QString kKeyRepeatDelayKey = QStringLiteral("keyboard/repeatDelay");
const QString kStillViewKey = QStringLiteral("picture/stillViewAtEveryZoom");

QString UserSettingsPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("LevelEditor/editor.conf"));
}

void TellOnStandardError(const QString& line) {
    QTextStream(stderr) << "editor: " << line << Qt::endl;
}

// The bytes of the settings file: none when there is no file yet (not even a link).
Result ReadSettingsBytes(const QString& path, QByteArray& bytes) {
    // lstat looks at a link itself, so a link to nothing is not taken for a missing file. That
    // case, and errors other than ENOENT, go on to ReadWholeFile, and are not passed off as empty
    // settings.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT) {
        bytes.clear();
        return {};
    }
    return ReadWholeFile(path, bytes, kMostSettingsBytes);
}

}  // namespace

EditorSettings::EditorSettings() : EditorSettings(UserSettingsPath(), TellOnStandardError) {}

EditorSettings::EditorSettings(QString path, Teller tell)
    : path_(std::move(path)), tell_(tell ? std::move(tell) : Teller(TellOnStandardError)) {
    QByteArray bytes;
    Result read = ReadSettingsBytes(path_, bytes);
    if (read) {
        read = IniValues(bytes, values_);
    }
    if (!read) {
        KeepInMemoryOnly(read,
                         "the editor starts with the default settings and keeps them in "
                         "memory only");
    }
}

PictureZoom EditorSettings::Zoom() const {
    bool isNumber = false;
    const qlonglong pixels = values_.value(kZoomKey).toLongLong(&isNumber);
    // A number that is no zoom's cell size falls back to Full, just as a missing entry or text
    // does.
    return isNumber ? ZoomOfCellPixels(pixels).value_or(PictureZoom::Full) : PictureZoom::Full;
}

void EditorSettings::SetZoom(PictureZoom zoom) {
    Remember(kZoomKey, CellPixels(zoom));
}

std::optional<std::chrono::milliseconds> EditorSettings::KeyRepeatDelay() const {
    bool isNumber = false;
    const qlonglong milliseconds = values_.value(kKeyRepeatDelayKey).toLongLong(&isNumber);
    // A missing entry or text gives no delay, leaving the choice to the caller; a number out of
    // range is moved to the nearer limit instead.
    if (!isNumber) {
        return std::nullopt;
    }
    return std::clamp(std::chrono::milliseconds(milliseconds), kShortestKeyRepeatDelay,
                      kLongestKeyRepeatDelay);
}

bool EditorSettings::StillViewAtEveryZoom() const {
    const QString value = values_.value(kStillViewKey).toString().trimmed().toLower();
    // Only the word true, in upper or lower case, turns this on: "1" and "yes" leave it off.
    return value == QStringLiteral("true");
}

// Values are compared as text, so the number 30 equals a "30" from the file. contains() is needed
// because a missing key reads as empty text and would equal an empty value.
void EditorSettings::Remember(const QString& key, const QVariant& value) {
    // What the file holds already is not written again: the way out writes nothing then.
    if (values_.contains(key) && values_.value(key).toString() == value.toString()) {
        return;
    }
    // Stored before the write is tried, so the new value holds for this run even if the write
    // fails.
    values_.insert(key, value);
    if (inMemoryOnly_) {
        return;
    }
    if (const Result written = Write(key, value); !written) {
        KeepInMemoryOnly(written, "the settings are kept in memory only until the editor ends");
    }
}

// The file is read again first, so that what the designer wrote into it by hand since the start
// stays; only key changes.
Result EditorSettings::Write(const QString& key, const QVariant& value) const {
    QByteArray bytes;
    if (const Result read = ReadSettingsBytes(path_, bytes); !read) {
        return read;
    }
    QByteArray written;
    if (const Result set = IniWithValue(bytes, key, value, written); !set) {
        return set;
    }
    const QString folder = QFileInfo(path_).absolutePath();
    // The folder is made only when there is something to write; mkpath also succeeds if it is
    // there already.
    if (!QDir().mkpath(folder)) {
        return Result::Failure(
            QStringLiteral("%1: cannot make the folder").arg(Quoted(folder, -1)));
    }
    return WriteFileAtomicallyThroughLink(path_, written);
}

// The flag is not cleared again and stops later writes, so tell_ is called at most once.
void EditorSettings::KeepInMemoryOnly(const Result& why, const char* consequence) {
    inMemoryOnly_ = true;
    tell_(QStringLiteral("the settings: %1; %2").arg(why.Message(), QLatin1String(consequence)));
}

}  // namespace LevelEditor
