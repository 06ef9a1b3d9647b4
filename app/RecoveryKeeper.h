#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "session/RecoveryCopy.h"

namespace LevelEditor {

class TFGame;

// Keeps the recovery copy (see RecoveryCopy) of the window's levels in the window's working
// folder: it follows the window's ticks, Saves, Loads and closing, and asks and tells through
// message boxes.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    RecoveryKeeper(TFGame& window, const QString& folder, QObject* parent = nullptr);

    // Asks a question with the answers "Да" (the default) and "Нет"; true for "Да". A message
    // box unless a test puts something else here; so is tell, a message with one OK button.
    std::function<bool(const QString& question)> ask;
    std::function<void(const QString& text)> tell;

    // Before the first tick: takes the folder's lock and offers a copy found there; a restored
    // copy's save count is shown.
    void Start();

    // Writes the copy now when there are unsaved changes, and removes it otherwise: the ways
    // out, and after an exception has been shown.
    void KeepNow();

    // Whether this editor keeps a copy (it holds the folder's lock).
    bool KeepsCopy() const { return copy_.KeepsCopy(); }

private:
    std::uint64_t Revision() const;

    TFGame& window_;
    RecoveryCopy copy_;
};

}  // namespace LevelEditor
