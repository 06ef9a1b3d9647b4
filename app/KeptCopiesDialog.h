#pragma once

#include <QDialog>
#include <cstddef>
#include <optional>
#include <vector>

#include "session/KeptCopies.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace LevelEditor {

// The copies a folder keeps of a level file (KeptCopies.h), listed for the designer to pick one to
// bring back: the newest first, each with when it was written, what it is, which levels differ from
// those in the editor and its file. Keyboard first: the arrows choose, Return brings the chosen
// copy back, Escape closes; with the mouse, a double click or "Вернуть". A copy that cannot be read
// is shown with the reason and cannot be chosen.
class KeptCopiesDialog : public QDialog {
    Q_OBJECT

public:
    // levelFile: the name of the level file whose copies they are ("castle.bin").
    KeptCopiesDialog(const std::vector<KeptCopy>& copies, const QString& levelFile,
                     QWidget* parent = nullptr);

    // The list, a row a copy in the order given.
    QTreeWidget* List() const { return list_; }
    // The copy picked, once the dialog was accepted.
    std::optional<std::size_t> Picked() const { return picked_; }

private:
    void Pick(QTreeWidgetItem* item);

    QTreeWidget* list_;
    std::optional<std::size_t> picked_;
};

// Shows the list as a modal window until the designer picks a copy or closes it; the index of
// the copy picked.
std::optional<std::size_t> PickKeptCopy(const std::vector<KeptCopy>& copies,
                                        const QString& levelFile, QWidget* parent);

}  // namespace LevelEditor
