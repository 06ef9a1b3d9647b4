#pragma once

#include <QSize>

#include "files/Result.h"
#include "regions/Region.h"

namespace LevelEditor {

// Where regions are copied to and pasted from: the system clipboard in the editor.
class RegionClipboard {
public:
    virtual ~RegionClipboard() = default;

    // Puts region on the clipboard.
    virtual void Put(const Region& region) = 0;
    // The region on the clipboard; anything else is refused with a line that says what the
    // clipboard holds.
    [[nodiscard]] virtual Result Take(Region& region) const = 0;
    // The size of the region on the clipboard when this editor put it there (known without
    // asking); 0 x 0 for anything else.
    virtual QSize RegionSize() const = 0;
};

}  // namespace LevelEditor
