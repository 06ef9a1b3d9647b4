/*
 * Sends real signals to the test's own process and checks that TerminationSignals reports them
 * through its Received signal once the event loop runs.
 */
#include <signal.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QtTest>

#include "platform/TerminationSignals.h"
#include "support/GuiTestMain.h"

using namespace LevelEditor;

class TerminationSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void signalsArriveInTheEventLoop_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // The process goes on (the signal would otherwise end it) and the loop hears of it.
    void signalsArriveInTheEventLoop() {
        QFETCH(int, signalNumber);
        // Must exist before the signal is sent, since the default action of all three signals ends
        // the process.
        TerminationSignals watcher;
        QSignalSpy received(&watcher, &TerminationSignals::Received);

        QCOMPARE(kill(getpid(), signalNumber), 0);

        QVERIFY(received.wait(2000));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toInt(), signalNumber);
    }

    // Two different signals are pending before the loop runs; only their number is checked, not
    // their order.
    void twoSignalsBeforeTheLoopRunsAreBothReported() {
        TerminationSignals watcher;
        QSignalSpy received(&watcher, &TerminationSignals::Received);
        kill(getpid(), SIGTERM);
        kill(getpid(), SIGHUP);
        QTRY_COMPARE(received.size(), 2);
    }
};

// An event loop is enough here, so QCoreApplication will do.
GUI_QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "termination_signals_test.moc"
