#pragma once

#include <QObject>

class QSocketNotifier;

namespace LevelEditor {

// SIGTERM, SIGINT and SIGHUP, handled in the event loop rather than by ending the process: the
// signal handler only writes the signal's number into a pipe, whose other end a socket
// notifier reads in the loop and reports as Received. There is one instance at a time; while
// it lives, these signals no longer end the program by themselves.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void Received(int signalNumber);

private:
    void ReadSignals();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace LevelEditor
