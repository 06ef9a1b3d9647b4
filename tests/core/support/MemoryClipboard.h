#pragma once

#include <optional>

#include "session/RegionClipboard.h"

namespace LevelEditor {

// A clipboard in memory that holds the last region put on it, as the system clipboard holds
// this editor's.
class MemoryClipboard : public RegionClipboard {
public:
    void Put(const Region& region) override { region_ = region; }
    Result Take(Region& region) const override {
        if (!region_) {
            return Result::Failure(QStringLiteral("в буфере обмена нет области уровня"));
        }
        region = *region_;
        return {};
    }
    QSize RegionSize() const override {
        return region_ ? QSize(region_->width, region_->height) : QSize();
    }

private:
    std::optional<Region> region_;
};

}  // namespace LevelEditor
