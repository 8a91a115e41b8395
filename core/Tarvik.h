#pragma once

#include "core/ScreenEntry.h"

#include <QWidget>

class QGraphicsScene;
class QuitSignals;
class StageView;
class StateMachine;

// The entry object: the window that fits the 640 by 960 stage into the screen, covers
// it with the launch picture while the root builds its first screen, then shows the
// stage and starts the per-frame calls.
class Tarvik : public QWidget {
    Q_OBJECT
public:
    // The root builds the screens of that table (the app's own, app/ScreenTable.h).
    explicit Tarvik(ScreenTable screens, QWidget* parent = nullptr);
    ~Tarvik() override;

    StateMachine* root() const { return m_root; }
    StageView* view() const { return m_view; }
    QGraphicsScene* scene() const { return m_scene; }
    bool isReady() const { return m_ready; }
    // The launch picture over the stage until the root reports itself; null afterwards.
    QWidget* launchPicture() const { return m_launch; }

    // From now on SIGTERM, SIGINT and SIGHUP close the window and end the run as a closed
    // window does, its saves included; another one during those saves changes nothing.
    // Taken in by `quitSignals` when given (made before this window, and outliving it),
    // else by one of its own.
    void endOnQuitSignals(QuitSignals* quitSignals = nullptr);

signals:
    void ready();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onRootCreated();

    QGraphicsScene* m_scene;
    StageView* m_view;
    QWidget* m_launch;
    StateMachine* m_root;
    QuitSignals* m_quitSignals = nullptr; // goes after the root, whose end saves
    bool m_ready = false;
    QMetaObject::Connection m_rowsAwaited; // the first screen's rows, until it is shown
};
