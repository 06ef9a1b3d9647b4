#pragma once

#include "session/ConflictsFormat.h"

namespace LevelEditor {

// The conflicts file as leveltool's merge writes it (exchange/ConflictsJson.h), for the document.
class ConflictsFileFormat : public ConflictsFormat {
public:
    QByteArray Text(const MergeConflicts& conflicts) const override;
    [[nodiscard]] Result Read(const QByteArray& text, MergeConflicts& conflicts) const override;
    qint64 MostBytes() const override;
};

}  // namespace LevelEditor
