#pragma once

#include <QString>
#include <optional>

namespace LevelEditor {

// The level file on disk as this editor last loaded or saved it, so that a Save asks before it
// replaces a file the editor has never read, or one another program (leveltool, git) has changed
// since. A file is known by its device, inode, size and modification time: every writer that
// replaces a file whole (this editor's, leveltool's, git's) makes a new inode, and one that
// writes into it changes the time.
class KnownLevelFile {
public:
    // After a successful Load or Save: the file at path is what the editor knows.
    void Remember(const QString& path);

    // Whether a Save may replace the file at path without asking: there is none, or it is still
    // the one remembered.
    bool MayReplace(const QString& path) const;

private:
    struct Identity {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modifiedSeconds = 0;
        long long modifiedNanoseconds = 0;

        friend bool operator==(const Identity&, const Identity&) = default;
    };
    static std::optional<Identity> IdentityOf(const QString& path);

    std::optional<Identity> known_;
};

}  // namespace LevelEditor
