/*
 * Ties a screen's async work and display tree to its time on stage. Statements and web requests
 * take one path: deliver() wraps the caller's handlers according to AfterLeaving, then the root's
 * connection or a request from newRequest() gets them. destroy() sets the flag that the Drop
 * wrappers test, cancels the requests the screen owns and detaches the layer. A shared_ptr must
 * already hold the screen when work is issued, since the wrappers are built from weak_from_this().
 */
#include "core/Screen.h"

#include "core/StateMachine.h"
#include "platform/Endpoints.h"
#include "platform/Log.h"
#include "rules/PortalMessage.h"

#include <QAbstractAnimation>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QScroller>
#include <QTimer>
#include <QWidget>

ScreenLayer::ScreenLayer(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(QGraphicsItem::ItemHasNoContents);
}

Screen::Screen(StateMachine* root) : state(root), m_layer(new ScreenLayer) {}

Screen::~Screen() {
    if (m_layer && m_layer->scene()) m_layer->scene()->removeItem(m_layer);
    delete m_layer;
}

// A second call returns at once. The layer is only detached here and freed in the destructor,
// because the call may come from a handler of an item inside it.
void Screen::destroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    // Requests that would be dropped anyway need not go on downloading.
    for (HttpRequest* request : findChildren<HttpRequest*>(Qt::FindDirectChildrenOnly))
        request->cancel();
    stopMotion();
    if (m_layer->scene()) m_layer->scene()->removeItem(m_layer);
    m_layer->setParentItem(nullptr);
    m_layer->setVisible(false);
}

namespace {
void stopMotionOf(QObject* object) {
    for (QAbstractAnimation* animation : object->findChildren<QAbstractAnimation*>())
        animation->stop();
    for (QTimer* timer : object->findChildren<QTimer*>())
        timer->stop();
}

void stopWidget(QWidget* widget) {
    stopMotionOf(widget);
    // hasScroller() is asked first because scroller() would create a scroller for a widget that
    // has none.
    if (QScroller::hasScroller(widget)) QScroller::scroller(widget)->stop();
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (QScroller::hasScroller(child)) QScroller::scroller(child)->stop();
}
} // namespace

// Nothing of a screen that is gone may keep moving: sweeps, tweens, timers, flicks.
void Screen::stopMotion() {
    stopMotionOf(this);
    // The items are walked through childItems(): plain QGraphicsItems are not QObjects, so
    // findChildren() on the layer would miss the objects that hang below them.
    QList<QGraphicsItem*> pending{m_layer};
    while (!pending.isEmpty()) {
        QGraphicsItem* item = pending.takeLast();
        pending += item->childItems();
        if (QGraphicsObject* object = item->toGraphicsObject()) stopMotionOf(object);
        if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
            if (proxy->widget()) stopWidget(proxy->widget());
    }
}

template <class Handler> Handler Screen::deliver(Handler handler, AfterLeaving afterLeaving) {
    // An empty handler stays empty; wrapped in a lambda it would look set and throw
    // std::bad_function_call when run.
    if (!handler) return {};
    if (afterLeaving == AfterLeaving::Run) {
        // The handler may touch the screen after it is gone: hold the object until then.
        std::shared_ptr<Screen> self = weak_from_this().lock();
        Q_ASSERT(self); // async work is issued from init() or later
        return [self = std::move(self), handler = std::move(handler)](const auto&... args) {
            handler(args...);
        };
    }
    // The weak pointer lets a screen be freed while its call is pending. The lock taken at
    // delivery keeps it alive until the handler returns, and isShown() holds the handler back when
    // the object outlives destroy(), as it does among the root's retired screens.
    return [weak = weak_from_this(), handler = std::move(handler)](const auto&... args) {
        const std::shared_ptr<Screen> self = weak.lock();
        if (self && self->isShown()) handler(args...);
    };
}

// Moves onFailure out of the caller's Async, so it can be used once per Async. afterLeaving stays
// intact, and the callers still read it to wrap their result handler.
SqlErrorHandler Screen::statementFailure(Async& async) {
    FailureHandler onFailure = deliver(std::move(async.onFailure), async.afterLeaving);
    if (!onFailure) return {};
    return [onFailure = std::move(onFailure)](const SqlError& error) {
        onFailure(Failure{.kind = Failure::Kind::Statement,
                          .message = error.message,
                          .details = error.details,
                          .httpStatus = 0});
    };
}

void Screen::statement(const QString& sql, const QVariantList& params, ResultHandler onResult,
                       Async async) {
    SqlErrorHandler onError = statementFailure(async);
    state->conn.execute(sql, params, deliver(std::move(onResult), async.afterLeaving),
                        std::move(onError));
}

void Screen::transaction(QList<SqlStatement> statements, ResultHandler onCommitted, Async async) {
    SqlErrorHandler onError = statementFailure(async);
    state->conn.executeTransaction(std::move(statements),
                                   deliver(std::move(onCommitted), async.afterLeaving),
                                   std::move(onError));
}

void Screen::transactionInPieces(std::function<SqlPiece()> next, ResultHandler onCommitted,
                                 Async async) {
    SqlErrorHandler onError = statementFailure(async);
    // `next` is passed on without deliver(): under Drop nothing here keeps the screen alive for
    // it, so it must not depend on the screen object.
    state->conn.executeTransactionInPieces(
        std::move(next), deliver(std::move(onCommitted), async.afterLeaving), std::move(onError));
}

HttpRequest* Screen::newRequest(const Async& async) {
    QPointer<HttpRequest>* slot = nullptr;
    if (!async.alongside) {
        // A Run request takes the screen's own slot too, so the next call from the same screen
        // cancels it unless one of the two is `alongside` or names another slot.
        slot = async.slot.isEmpty() ? &m_request : &state->requestSlot(async.slot);
        if (*slot) {
            (*slot)->cancel();
            (*slot)->deleteLater();
        }
    }
    // A request that outlives the screen must not be a child of it.
    QObject* owner = async.afterLeaving == AfterLeaving::Run ? static_cast<QObject*>(state)
                                                             : static_cast<QObject*>(this);
    auto* request = new HttpRequest(state->network(), owner);
    request->setMaxReplyBytes(async.maxReplyBytes);
    request->setBulk(async.bulk);
    request->setBodySink(async.bodySink);
    request->setSentOnce(async.sentOnce);
    connect(request, &HttpRequest::ended, state, &StateMachine::requestEnded);
    connect(request, &HttpRequest::ended, request, &QObject::deleteLater);
    // The QPointer clears itself when deleteLater frees the request, so an ended request leaves
    // its slot empty.
    if (slot) *slot = request;
    return request;
}

bool Screen::portal(const QString& message, TextHandler onReply, Async async) {
    const std::optional<QByteArray> body = PortalMessage::frame(message);
    if (!body) {
        // Not sent, so it takes nobody's place: a request still pending goes on.
        qCDebug(lcPortal).noquote() << "Portal message too long to send";
        // The zero timer makes the failure handler run from the event loop, after portal() has
        // returned false, as a network failure would.
        if (FailureHandler onFailure = deliver(std::move(async.onFailure), async.afterLeaving))
            QTimer::singleShot(0, state, [onFailure = std::move(onFailure), root = state] {
                onFailure(Failure{.kind = Failure::Kind::NotSent,
                                  .message = QStringLiteral("Portal message too long to send"),
                                  .details = {},
                                  .httpStatus = 0});
                emit root->requestEnded();
            });
        return false;
    }
    BytesHandler asText;
    if (onReply)
        asText = [onReply = std::move(onReply)](const QByteArray& reply) {
            onReply(QString::fromUtf8(reply));
        };
    postBytes(Endpoints::instance().portalUsersUrl(), *body, "application/x-www-form-urlencoded",
              std::move(asText), std::move(async));
    return true;
}

void Screen::postForm(const QUrl& url, const FormFields& fields, BytesHandler onReply,
                      Async async) {
    newRequest(async)->postForm(url, fields, deliver(std::move(onReply), async.afterLeaving),
                                deliver(std::move(async.onFailure), async.afterLeaving));
}

void Screen::postBytes(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                       BytesHandler onReply, Async async) {
    newRequest(async)->postBytes(url, body, contentType,
                                 deliver(std::move(onReply), async.afterLeaving),
                                 deliver(std::move(async.onFailure), async.afterLeaving));
}

void Screen::postQuery(const QUrl& url, const FormFields& fields, BytesHandler onReply,
                       Async async) {
    newRequest(async)->postQuery(url, fields, deliver(std::move(onReply), async.afterLeaving),
                                 deliver(std::move(async.onFailure), async.afterLeaving));
}

// If the user left this screen for the list with code `code`, Relist::No does nothing, while
// IfTargetShown makes changeState() destroy that list and build a new one. On a third screen
// neither has an effect.
void Screen::openIfStillShown(int code, Relist relist) {
    if (isShown() || (relist == Relist::IfTargetShown && state->currentScreenCode() == code))
        state->changeState(code);
}
