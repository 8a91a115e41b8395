#pragma once

#include "interfaces/IState.h"
#include "platform/Failure.h"
#include "platform/HttpRequest.h"

#include <QGraphicsObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class StateMachine;
struct SqlResult;
struct SqlError;
struct SqlStatement;
struct SqlPiece;

// The layer that holds a screen's display tree.
class ScreenLayer : public QGraphicsObject {
    Q_OBJECT
public:
    explicit ScreenLayer(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// What becomes of a statement's or a request's handlers once the screen that issued it
// has been left.
enum class AfterLeaving {
    // The default. A request is aborted when the screen is left; a statement still runs,
    // but neither kind runs a handler once the screen is no longer shown.
    Drop,
    // Goes on after the screen is left, and its handlers run whatever screen is shown
    // then (storing chains: a fetched course, a player download, the live score). The
    // request is owned by the root, so leaving the screen does not end it.
    Run,
};

// How the handlers of one async call fare (see Screen). Written as designated
// initialisers: {.onFailure = ..., .afterLeaving = AfterLeaving::Run}.
struct Async {
    // Runs instead of the result handler when the statement fails or the request ends
    // without a usable answer (not sent, network, status, time-out, size cap).
    FailureHandler onFailure = {};
    AfterLeaving afterLeaving = AfterLeaving::Drop;
    // Empty: the screen's own request slot. Otherwise a slot shared by every screen that
    // names it. Requests only.
    QString slot = {};
    // True: the request takes no slot at all; it neither drops nor is dropped by another
    // request (an upload of many rows, invitations sent one after another). Requests only.
    bool alongside = false;
    // The size cap of the answer; 0: HttpRequest::MAX_REPLY_BYTES. Requests only.
    qint64 maxReplyBytes = 0;
    // True: a bulk transfer (a row that may hold a whole round, an answer that holds a
    // whole table), whose deadline grows with its size (HttpRequest::setBulk). Requests only.
    bool bulk = false;
    // Set: a success's body goes here as it arrives, and the reply handler gets an empty
    // body (HttpRequest::setBodySink). Runs whatever the screen, like a Run handler.
    BodySink bodySink = {};
    // True: the request must reach the server at most once (an invitation, a share, a
    // stored row); a connection dropped before the answer fails it, never sends it again
    // (HttpRequest::setSentOnce). Requests only.
    bool sentOnce = false;
};

// Common base of the screens. A screen is shown from its init() until the root destroys
// it; it is never shown again (opening the same code builds a new screen).
//
// Async work goes through the base, one way for all: statement(), portal(), postForm(),
// postBytes() and postQuery(). Each call names what its handlers do once the screen is
// left (AfterLeaving, in Async; Drop unless the call says Run), and may take a failure
// handler. For each call exactly one handler runs at most once: the result, or the
// failure. Handlers may capture `this`: the base keeps the screen object alive for a Run
// handler and never calls a Drop handler of a screen that is gone or left. Issue async
// work from init() or later, never from the constructor.
//
// A screen has one request in flight: a new request drops the one still pending (its
// handlers never run). Requests that name a slot share that slot with every screen that
// names it instead (the login: only the latest tap of any login screen decides). A
// request marked `alongside` takes no slot: many of them may be in flight at once.
//
// destroy() takes the display tree off the stage at once and stops every animation,
// timer and progress bar in it (and the screen object's own timers); the tree is freed
// with the screen object. Work that must go on after leaving is a Run call.
class Screen : public QObject, public IState, public std::enable_shared_from_this<Screen> {
    Q_OBJECT
public:
    explicit Screen(StateMachine* state);
    ~Screen() override;

    // Builds the screen; runs when the screen is added to the stage.
    virtual void init() = 0;

    void update() override {}
    void destroy() override;

    // True from construction until destroy().
    bool isShown() const { return !m_destroyed; }

    // The layer to which the screen adds its display objects, bottom first.
    QGraphicsObject* layer() const { return m_layer; }

    StateMachine* stateMachine() const { return state; }

    template <class T = Screen> std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    using ResultHandler = std::function<void(const SqlResult& result)>;
    using TextHandler = std::function<void(const QString& reply)>;
    using BytesHandler = std::function<void(const QByteArray& reply)>;

    // A statement on the root's connection, values as bound parameters only. It always
    // runs (in issue order, after the tables exist); the policy decides its handlers.
    void statement(const QString& sql, const QVariantList& params, ResultHandler onResult,
                   Async async = {});
    // Statements that stand or fall together (SqlConnection::executeTransaction): either
    // all of them are written, or a failure rolls every one back and onFailure runs.
    void transaction(QList<SqlStatement> statements, ResultHandler onCommitted, Async async = {});
    // The same for more statements than memory should hold: they come a piece at a time
    // from `next` (SqlConnection::executeTransactionInPieces), which runs on the database
    // thread and so touches only what it owns, never the screen.
    void transactionInPieces(std::function<SqlPiece()> next, ResultHandler onCommitted,
                             Async async = {});
    // A portal topic message, framed and posted to the portal users endpoint; the reply
    // comes as text. A message too long to frame is not sent (the failure handler gets
    // NotSent) and leaves the pending request alone; returns false then.
    bool portal(const QString& message, TextHandler onReply, Async async = {});
    // Web requests (see HttpRequest for the encodings).
    void postForm(const QUrl& url, const FormFields& fields, BytesHandler onReply,
                  Async async = {});
    void postBytes(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                   BytesHandler onReply, Async async = {});
    void postQuery(const QUrl& url, const FormFields& fields, BytesHandler onReply,
                   Async async = {});

    enum class Relist {
        No,
        IfTargetShown, // the screen shown is `code` itself: build it afresh (a fresh list)
    };
    // For the end of a late result: opens `code` only while this screen is still shown,
    // so that a user who has moved on stays where they are; with IfTargetShown, a shown
    // screen of that code is built afresh too, so that it lists what the result stored.
    void openIfStillShown(int code, Relist relist = Relist::No);

protected:
    StateMachine* state; // the root

private:
    template <class Handler> Handler deliver(Handler handler, AfterLeaving afterLeaving);
    HttpRequest* newRequest(const Async& async);
    // The failure handler of a statement, as its policy delivers it.
    std::function<void(const SqlError&)> statementFailure(Async& async);
    void stopMotion();

    ScreenLayer* m_layer;
    QPointer<HttpRequest> m_request; // the screen's own request slot
    bool m_destroyed = false;
};
