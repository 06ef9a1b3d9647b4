#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <optional>

#include "files/Result.h"
#include "level/PictureZoom.h"

namespace LevelEditor {

// The most bytes a settings file may have to be read: a few lines are all the editor writes.
inline constexpr qint64 kMostSettingsBytes = qint64{64} * 1024;

// What the editor remembers between starts that belongs to no folder of levels: the zoom the
// picture was last shown at, and what the designer set by hand: whether the picture stands still
// at every zoom, and the keyboard's repeat delay. Kept in the user's configuration folder
// ("~/.config/LevelEditor/editor.conf", "$XDG_CONFIG_HOME/LevelEditor/editor.conf" when that is
// set) in QSettings' INI form; a zoom that is missing or is no zoom the editor has reads as 60
// pixels a cell.
//
// The file is read only when it is a regular file (or a link to one) of at most
// kMostSettingsBytes, and without ever waiting: a FIFO there must not hold the start up, nor a
// huge file the way out. It is written through WriteFileAtomicallyThroughLink, as every file the
// editor writes: a link is followed only to a regular file, and a device, a FIFO or a folder is
// never replaced. When the file cannot be read or written, the settings are kept in memory only
// until the editor ends (the defaults, when nothing could be read), and the editor says so once.
class EditorSettings {
public:
    // How the editor says, once, why the settings are kept in memory only.
    using Teller = std::function<void(const QString& line)>;

    // The user's settings; what goes wrong is said on standard error.
    EditorSettings();
    // The settings in the file at path (for tests).
    explicit EditorSettings(QString path, Teller tell = {});

    PictureZoom Zoom() const;
    // Remembers zoom, and writes the file at once when that changes what it holds.
    void SetZoom(PictureZoom zoom);

    // How long a key is held before it repeats, in milliseconds ("keyboard/repeatDelay"), when
    // the designer set one: within 100 to 2000 ms (a value outside is taken as the nearer
    // bound); nothing when it is missing or no number, and the desktop's delay serves.
    std::optional<std::chrono::milliseconds> KeyRepeatDelay() const;

    // Whether the picture stands still at 60 pixels a cell too, as at 30 and 15, scrolling only
    // as the cursor nears its edge, instead of keeping the cursor in its middle: the designer's
    // choice in the file ("stillViewAtEveryZoom=true" under "[picture]"); false when missing or
    // not a boolean. The editor never writes it.
    bool StillViewAtEveryZoom() const;

    // Whether the settings are kept in memory only: the file could not be read or written.
    bool InMemoryOnly() const { return inMemoryOnly_; }

private:
    void Remember(const QString& key, const QVariant& value);
    Result Write(const QString& key, const QVariant& value) const;
    void KeepInMemoryOnly(const Result& why, const char* consequence);

    QString path_;
    Teller tell_;
    QVariantMap values_;
    bool inMemoryOnly_ = false;
};

}  // namespace LevelEditor
