#pragma once

#include <QHash>
#include <QObject>

#include "platform/KeyState.h"

class QKeyEvent;

namespace LevelEditor {

// Tracks which command keys are physically down in this application, whichever control has
// the focus, by watching key events application-wide; the focused control still gets them.
// Install it on the application: qApp->installEventFilter(&filter).
class KeyboardStateFilter : public QObject, public KeyState {
    Q_OBJECT

public:
    explicit KeyboardStateFilter(QObject* parent = nullptr);

    bool IsKeyDown(int virtualKey) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RecordKey(const QKeyEvent& event);
    void ForgetAllKeys();

    // Physical key -> the virtual-key code it had when it went down. Keyed by the physical
    // key so that its release is matched even if Shift or the layout changed meanwhile.
    QHash<qint64, int> keysDown_;
};

}  // namespace LevelEditor
