#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>

#include "level/Result.h"
#include "session/RecoveryCopy.h"

namespace LevelEditor {

class TFGame;

// Keeps the recovery copy (see RecoveryCopy) of the window's levels in the window's working
// folder: it follows the window's ticks, Saves, Loads and closing, asks and tells through
// message boxes, and holds the window open while unsaved work is in no copy, unless the
// designer says otherwise.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    RecoveryKeeper(TFGame& window, const QString& folder, RecoveryPace pace = {},
                   QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // Questions and messages: message boxes unless a test puts something else here. ask has
    // "Да" for its default answer, askNoDefault "Нет"; note says what needs no answer, in the
    // window's status line.
    std::function<bool(const QString& question)> ask;
    std::function<bool(const QString& question)> askNoDefault;
    std::function<void(const QString& text)> tell;
    std::function<void(const QString& text)> note;

    // Before the first tick: takes the folder's lock and offers a copy found there; a restored
    // copy brings back the save count, the level shown and the cursor.
    void Start();

    // Writes the copy now when there are unsaved changes, and removes it otherwise: the ways
    // out, and after an exception. Fails, saying why, when unsaved work is in no copy.
    Result KeepNow();
    // The same for the ways out that cannot ask (signals, the display gone): work that no copy
    // here can hold (another editor has the folder) is set aside as a copy of its own.
    Result KeepWithoutAsking();

    // Lets the folder's lock go: the program is ending without its destructors.
    void ReleaseLock() { copy_.ReleaseLock(); }
    // Waits until a background write of the copy under way has finished.
    void WaitUntilWritten() { copy_.WaitUntilWritten(); }

    // Whether this editor keeps a copy (it holds the folder's lock), and how it stands.
    bool KeepsCopy() const { return copy_.KeepsCopy(); }
    CopyStanding Standing() const { return copy_.Standing(); }

private:
    SessionWork Work() const;
    // Tells the window's status line which levels are unsaved and how the copy stands: when
    // the copy's standing changes, and otherwise at most twice a second while the levels change.
    void ShowStatus(bool now);
    // Whether the window may close: the copy is kept, or the designer lets it go without it.
    bool MayClose();

    TFGame& window_;
    RecoveryCopy copy_;
    std::uint64_t shownRevision_ = 0;
    CopyStanding shownStanding_;
    QElapsedTimer sinceStatusShown_;
};

}  // namespace LevelEditor
