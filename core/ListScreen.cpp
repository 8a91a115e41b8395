#include "core/ListScreen.h"

#include "core/StateMachine.h"
#include "platform/Log.h"
#include "platform/SqlConnection.h"
#include "platform/Toolkit.h"

#include <QTimer>

ListScreen::ListScreen(StateMachine* state, int ownCode) : Screen(state), m_ownCode(ownCode) {}

// The name is captured by value, so the returned function may outlive the argument. A column
// missing from the row gives an empty string.
ListScreen::RowText ListScreen::column(const QString& name) {
    return [name](const QVariantMap& row) { return row.value(name).toString(); };
}

void ListScreen::buildFrame(const Frame& frame) {
    Chrome::background(this, frame.background);
    Chrome::titleBar(this, frame.title);
    if (!frame.right.label.isEmpty())
        m_right = Chrome::rightTitleButton(this, frame.right.label, frame.right.action);
    if (!frame.left.label.isEmpty()) {
        m_left = Chrome::leftTitleButton(this, frame.left.label, frame.left.action);
        m_leftOnSelection = frame.leftOnSelection;
        m_left->setVisible(!m_leftOnSelection);
    }
    m_menu = Chrome::mainMenuBar(this, frame.section);
}

void ListScreen::buildSelectionFrame(const QString& title, Chrome::Section section,
                                     const Chrome::BarButton& right) {
    buildFrame({.title = title,
                .background = 0,
                .section = section,
                .left = {QStringLiteral("Back"), [this] { onBack(); }},
                .leftOnSelection = true,
                .right = right});
}

// The row description is stored because its functions and options are needed only when the answer
// arrives. Clearing the keys at once makes keyAt() return an empty string in the meantime, not a
// key of an earlier list.
void ListScreen::listRows(const QString& sql, Rows rows, const QVariantList& params) {
    m_rows = std::move(rows);
    m_keys.clear();
    statement(sql, params, [this](const SqlResult& result) { resultHandler(result); },
              {.onFailure = [this](const Failure& failure) { errorHandler(failure); }});
}

// A list of many rows is built on the next turn of the event loop, once the statement's
// rows have been freed, so that it never holds them and its own rows at once; a smaller
// one at once, so that it is drawn in the frame that follows the result.
void ListScreen::resultHandler(const SqlResult& result) {
    if (!result.rows || result.rows->isEmpty()) return;
    QStringList labels;
    labels.reserve(result.rows->size());
    m_keys.reserve(result.rows->size());
    for (const QVariantMap& row : *result.rows) {
        labels.append(m_rows.label(row));
        if (m_rows.key) {
            // A copy of its own: a key sharing the row's text would keep the memory of
            // the rows (on the database thread's heap) from being given back.
            const QString key = m_rows.key(row);
            m_keys.append(QString(key.constData(), key.size()));
        } else {
            m_keys.append(labels.last());
        }
    }
    if (result.rows->size() < SqlConnection::MANY_ROWS) {
        showList(labels);
        return;
    }
    QTimer::singleShot(0, this, [this, labels = std::move(labels)] {
        if (isShown()) showList(labels);
    });
}

void ListScreen::showList(const QStringList& labels) {
    m_list = Chrome::iconList(this, Chrome::iconRows(labels, m_rows.icon), m_rows.list);
    connect(m_list, &Toolkit::IconList::changed, this,
            [this](int index, const QString& text) { list_changeHandler(index, text); });
}

void ListScreen::errorHandler(const Failure& failure) {
    if (!m_rows.failureLog.isEmpty())
        qCDebug(lcSql).noquote() << m_rows.failureLog << failure.message;
}

void ListScreen::showLeft() {
    if (m_left && m_leftOnSelection) m_left->setVisible(true);
}

void ListScreen::showSelectionBar(const Chrome::BarButton& left, const Chrome::BarButton& right,
                                  int fontSize) {
    showLeft();
    m_bar.show(this, left, right, fontSize);
}

void ListScreen::showSelectionBar(const Chrome::BarButton& left, const Chrome::BarButton& middle,
                                  const Chrome::BarButton& right) {
    showLeft();
    m_bar.show(this, left, middle, right);
}

void ListScreen::silenceMenuBar() {
    for (Stage::Button* button : m_menu) {
        button->stopListening();
        button->setLabel(QString());
    }
}

// The bar is silenced first so that a further tap cannot act on the choice being dropped.
void ListScreen::onBack() {
    for (Stage::Button* button : m_bar.buttons())
        button->stopListening();
    relist();
}

// Relies on the code given to the constructor being the one this screen is opened under; another
// code would lead to a different screen.
void ListScreen::relist() {
    state->changeState(m_ownCode);
}
