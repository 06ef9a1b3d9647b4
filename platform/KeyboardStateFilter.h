#pragma once

#include <QObject>
#include <QSet>

#include "platform/KeyState.h"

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
    QSet<int> keysDown_;  // by physical key, mapped to virtual-key codes when asked
};
