#pragma once

#include <QClipboard>
#include <QObject>

#include "session/RegionClipboard.h"

namespace LevelEditor {

// A region on the system clipboard, in the two forms of RegionFormats.h: the exact one, which
// another editor (another folder, another file) reads back cell for cell, and the text one,
// which a text editor shows and from which a region pastes back.
class SystemClipboard : public QObject, public RegionClipboard {
    Q_OBJECT

public:
    explicit SystemClipboard(QObject* parent = nullptr);

    // Puts region on the clipboard in both forms.
    void Put(const Region& region) override;
    // The region on the clipboard: its exact form if it has one, else its text. Anything else,
    // and text that is no region, is refused with a line that says what the clipboard holds.
    [[nodiscard]] Result Take(Region& region) const override;
    // The size of the region on the clipboard when this editor put it there; 0 x 0 for anything
    // else, which is fetched from the program that offers it only when pasted.
    QSize RegionSize() const override;

signals:
    // The clipboard's content changed, by this editor or another program.
    void Changed();

private:
    QClipboard* clipboard_;
};

}  // namespace LevelEditor
