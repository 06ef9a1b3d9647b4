#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "files/Result.h"
#include "level/MergeConflict.h"

namespace LevelEditor {

// How the text of a conflicts file ("Levels.conflicts") is written and read. The document does
// the file's work (where it is, when it is read, rewritten or removed); the window hands it the
// format, which lives with the other text forms.
class ConflictsFormat {
public:
    virtual ~ConflictsFormat() = default;

    virtual QByteArray Text(const MergeConflicts& conflicts) const = 0;
    // Anything but such a text is refused with one line that says why; conflicts is left as it
    // was then.
    [[nodiscard]] virtual Result Read(const QByteArray& text, MergeConflicts& conflicts) const = 0;
    // A file larger than this is refused before it is read.
    virtual qint64 MostBytes() const = 0;
};

}  // namespace LevelEditor
