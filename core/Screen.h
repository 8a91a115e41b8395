#pragma once

#include "interfaces/IState.h"

#include <QGraphicsObject>
#include <QObject>
#include <memory>

class StateMachine;
class HttpRequest;

// The layer that holds a screen's display tree.
class ScreenLayer : public QGraphicsObject {
    Q_OBJECT
public:
    explicit ScreenLayer(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// Common base of the screens. A screen is shared-owned: the root holds it while it is
// shown, and every pending statement, web request or position handler holds it too,
// so a handler that runs after the screen was replaced still finds it valid.
// destroy() takes the display tree off the stage at once; the tree is freed with the
// screen object.
class Screen : public QObject, public IState, public std::enable_shared_from_this<Screen> {
    Q_OBJECT
public:
    explicit Screen(StateMachine* state);
    ~Screen() override;

    // Builds the screen; runs when the screen is added to the stage.
    virtual void init() = 0;

    void update() override {}
    void destroy() override;

    bool isDestroyed() const { return m_destroyed; }
    // True while this screen is the one shown.
    bool isCurrent() const;

    // The layer to which the screen adds its display objects, bottom first.
    QGraphicsObject* layer() const { return m_layer; }

    StateMachine* stateMachine() const { return state; }

    // The screen's one web request slot.
    HttpRequest* request();

    template <class T = Screen> std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    StateMachine* state; // the root

private:
    ScreenLayer* m_layer;
    HttpRequest* m_request = nullptr;
    bool m_destroyed = false;
};
