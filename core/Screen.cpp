#include "core/Screen.h"

#include "core/StateMachine.h"
#include "platform/HttpRequest.h"

#include <QGraphicsScene>

ScreenLayer::ScreenLayer(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(QGraphicsItem::ItemHasNoContents);
}

Screen::Screen(StateMachine* root) : state(root), m_layer(new ScreenLayer) {}

Screen::~Screen() {
    if (m_layer && m_layer->scene()) m_layer->scene()->removeItem(m_layer);
    delete m_layer;
}

void Screen::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    if (m_layer->scene()) m_layer->scene()->removeItem(m_layer);
    m_layer->setParentItem(nullptr);
    m_layer->setVisible(false);
}

bool Screen::isCurrent() const {
    return !m_destroyed && state->currentScreen() == this;
}

HttpRequest* Screen::request() {
    if (!m_request) m_request = new HttpRequest(state->network(), this);
    return m_request;
}
