#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that ask a desktop program to end (SIGTERM from a logout or a service
// stop, SIGINT from Ctrl+C in its terminal, SIGHUP when that terminal goes) into received()
// on the event loop, so that they end the run the way a closed window does, with its saves.
// The handler only writes a byte to a socket pair, whose other end a notifier reads.
// While this object lives, a signal that comes after the event loop was left (during the
// end's saves) is taken in and changes nothing: a second one cannot cut the end short.
// One at a time; elsewhere than on Unix it does nothing.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override; // the signals' own actions again

signals:
    // The first of those signals; later ones are taken in without a word.
    void received();

private:
    void readSignals();

    QSocketNotifier* m_notifier = nullptr;
    bool m_received = false;
};
