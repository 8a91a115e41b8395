#include "platform/Toolkit.h"

#include "platform/Display.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QProxyStyle>
#include <QScrollBar>
#include <QScroller>
#include <QStyledItemDelegate>

namespace Toolkit {

namespace {

const char* const THEME = R"(
QWidget { background: #1b1d1f; color: #f2f2f2; }
QListWidget { background: rgba(16, 18, 20, 220); border: none; outline: none; }
QListWidget::item { color: #f2f2f2; border-bottom: 1px solid #34383c; }
QListWidget::item:selected { background: #fb7f04; color: #000000; }
QScrollBar:vertical { background: transparent; width: 8px; }
QScrollBar::handle:vertical { background: #55595e; border-radius: 4px; min-height: 40px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; }
QTabBar { background: transparent; }
QTabBar::tab { background: #2a2d30; color: #dddddd; padding: 14px 0px; border: none;
               border-bottom: 3px solid #2a2d30; }
QTabBar::tab:selected { background: #3a3e42; color: #ffffff; border-bottom: 3px solid #fb7f04; }
QLineEdit { background: transparent; color: #000000; border: none; font-family: "Verdana";
            selection-background-color: #fb7f04; }
QAbstractSpinBox QLineEdit { font-size: 28px; }
Toolkit--TextInput[look="field"] { padding: 0 10px; }
Toolkit--TextInput[look="boxed"] { background: #ffffff; border: 2px solid #9a9a9a;
                                   border-radius: 8px; }
QSpinBox { background: #2a2d30; color: #ffffff; border: 1px solid #4a4e52; border-radius: 6px;
           padding: 4px 8px; font-size: 28px; }
QSpinBox::up-button, QSpinBox::down-button { width: 44px; }
Toolkit--Stepper[look="sides"] { padding: 0px; font-size: 30px; }
Toolkit--Stepper[look="sides"]::down-button { subcontrol-origin: border;
    subcontrol-position: center left; width: 56px; height: 62px; }
Toolkit--Stepper[look="sides"]::up-button { subcontrol-origin: border;
    subcontrol-position: center right; width: 56px; height: 62px; }
Toolkit--Stepper[look="sides"]::up-arrow, Toolkit--Stepper[look="sides"]::down-arrow { image: none; }
QCheckBox { background: transparent; spacing: 0px; }
QCheckBox::indicator { width: 96px; height: 48px; border-radius: 24px; }
QCheckBox::indicator:unchecked { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 #ffffff, stop:0.45 #ffffff, stop:0.46 #55595e, stop:1 #55595e);
    border: 2px solid #55595e; }
QCheckBox::indicator:checked { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,
    stop:0 #fb7f04, stop:0.54 #fb7f04, stop:0.55 #ffffff, stop:1 #ffffff);
    border: 2px solid #fb7f04; }
Toolkit--Toggle[look="wide"]::indicator { width: 146px; height: 48px; border-radius: 24px; }
Toolkit--Toggle[look="wide"]::indicator:unchecked { background: qlineargradient(x1:0, y1:0,
    x2:1, y2:0, stop:0 #ffffff, stop:0.32 #ffffff, stop:0.33 #55595e, stop:1 #55595e); }
Toolkit--Toggle[look="wide"]::indicator:checked { background: qlineargradient(x1:0, y1:0,
    x2:1, y2:0, stop:0 #fb7f04, stop:0.67 #fb7f04, stop:0.68 #ffffff, stop:1 #ffffff); }
QSlider { background: transparent; }
QSlider::groove:horizontal { height: 8px; background: #55595e; border-radius: 4px; }
QSlider::handle:horizontal { background: #fb7f04; width: 36px; margin: -14px 0; border-radius: 18px; }
QProgressBar { background: #6b7075; border: 1px solid #9ba0a5; border-radius: 6px;
               max-height: 12px; color: transparent; }
QProgressBar::chunk { background: #fb7f04; border-radius: 6px; }
Toolkit--CardList { background: transparent; border: none; outline: none; }
Toolkit--CardList::item { background: #ffffff; color: #000000; border: 2px solid #2e7d32;
                          border-radius: 10px; padding: 6px 8px; font-family: "Verdana"; }
Toolkit--CardList QScrollBar:horizontal { background: #c5d6bf; height: 6px; border-radius: 3px; }
Toolkit--CardList QScrollBar::handle:horizontal { background: #7a8a72; border-radius: 3px;
                                                  min-width: 40px; }
Toolkit--CardList QScrollBar::add-line, Toolkit--CardList QScrollBar::sub-line { width: 0; }
Tarvik, Tarvik QWidget { background: black; border: none; }
)";

// The theme's look of a list row (`QListWidget::item` above), which IconRowDelegate paints
// itself.
const QColor ROW_RULE(0x34, 0x38, 0x3c);
const QColor ROW_SELECTED(0xfb, 0x7f, 0x04);

// Paints a row as icon, a 10-point gap, then the label. The row's own look (the rule under
// it, the chosen row's fill) is drawn here as the theme gives it: drawn by the style sheet,
// each row costs a rule lookup and fills of its own at every repaint.
class IconRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QRectF row(option.rect);
        painter->save();
        // Held inside the row, as the style draws it: under a scaled stage the rule's edge
        // would blend into the next row.
        painter->setClipRect(option.rect);
        painter->setPen(Qt::NoPen);
        if (selected) {
            painter->setBrush(ROW_SELECTED);
            painter->drawRect(row);
        }
        painter->setBrush(ROW_RULE);
        painter->drawRect(QRectF(row.left(), row.bottom() - 1, row.width(), 1));
        painter->restore();
        // The icon in its room (the list's icon size), centred on the row's height.
        const QSize room = option.decorationSize;
        const QRectF iconBox(option.rect.left() + 12,
                             option.rect.top() + (row.height() - room.height()) / 2, room.width(),
                             room.height());
        if (auto* list = qobject_cast<IconList*>(parent()))
            list->paintIcon(painter, index.row(), iconBox);
        QRect textRect = option.rect;
        textRect.setLeft(option.rect.left() + 12 + room.width() + 10);
        painter->save();
        painter->setPen(selected ? QColor(Qt::black) : option.palette.color(QPalette::Text));
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(qMax(s.height(), option.decorationSize.height()) + 24);
        return s;
    }
};

// Masked input never shows the last typed character, whatever the platform's habit.
class NoPasswordEchoDelayStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == QStyle::SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// A list on the stage scrolls as a finger or the mouse drags it, and flicks on. Qt turns
// a finger's touches into mouse events, which reach the list through its item on the
// stage, so one mouse gesture serves both; its press is held back until the gesture is
// known, so a swipe never chooses the row it started on and a tap still does.
void scrollsWhenDragged(QAbstractItemView* view) {
    QScroller::grabGesture(view->viewport(), QScroller::LeftMouseButtonGesture);
}

} // namespace

void applyTheme() {
    static bool styled = false;
    if (!styled) {
        QApplication::setStyle(new NoPasswordEchoDelayStyle(QApplication::style()->name()));
        styled = true;
    }
    // The theme leaves fonts to the widgets: the app's text face here, an input's size
    // where it is made.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    QApplication::setFont(font);
    qApp->setStyleSheet(QString::fromLatin1(THEME));
}

QGraphicsProxyWidget* place(QWidget* widget, QGraphicsItem* parent, QPointF position, qreal scale) {
    auto* proxy = new QGraphicsProxyWidget(parent);
    proxy->setWidget(widget);
    proxy->setPos(position);
    proxy->setScale(scale);
    return proxy;
}

IconList::IconList(bool multipleSelection, QWidget* parent) : QListWidget(parent) {
    setSelectionMode(multipleSelection ? QAbstractItemView::MultiSelection
                                       : QAbstractItemView::SingleSelection);
    setItemDelegate(new IconRowDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true);
    scrollsWhenDragged(this);
    connect(this, &QListWidget::itemSelectionChanged, this, &IconList::onSelectionChanged);
}

void IconList::setItems(const QList<IconListItem>& items) {
    blockSignals(true);
    clear();
    // All rows go in with one insertion: adding them one by one to the live list costs
    // a layout pass each, which grows with the rows already there.
    QStringList labels;
    labels.reserve(items.size());
    for (const IconListItem& item : items)
        labels.append(item.text);
    addItems(labels);
    m_icons.clear();
    QSizeF iconSize(0, 0);
    for (int i = 0; i < items.size(); ++i) {
        // A row without an index draws the first picture: a list whose rows share one
        // (the rounds, the courses) sets no data on them, which would cost each row a
        // change signal and a value of its own.
        if (const int index = iconIndex(items.at(i).icon); index != 0)
            item(i)->setData(Qt::UserRole, index);
        iconSize = iconSize.expandedTo(items.at(i).icon.size());
    }
    setIconSize(iconSize.toSize());
    m_lastSelection.clear();
    blockSignals(false);
}

// Rows with the same picture share one icon: a list of thousands of rows would otherwise
// hold as many renderings.
int IconList::iconIndex(const Picture& icon) {
    for (size_t i = 0; i < m_icons.size(); ++i)
        if (m_icons[i].picture() == icon) return int(i);
    m_icons.emplace_back(icon);
    return int(m_icons.size() - 1);
}

void IconList::setIcon(int row, const Picture& icon) {
    if (QListWidgetItem* it = item(row)) it->setData(Qt::UserRole, iconIndex(icon));
}

void IconList::paintIcon(QPainter* painter, int row, const QRectF& box) {
    const QListWidgetItem* it = item(row);
    const size_t index = it ? it->data(Qt::UserRole).toUInt() : m_icons.size();
    if (index >= m_icons.size()) return;
    PictureDrawing& icon = m_icons[index];
    painter->save();
    painter->translate(box.left(), box.top() + (box.height() - icon.size().height()) / 2);
    // Rendered at the scale the list is shown at: the view's, times the list's own.
    const QGraphicsProxyWidget* proxy = graphicsProxyWidget();
    icon.paint(painter, QRectF(QPointF(0, 0), icon.size()),
               proxy ? proxy->sceneTransform().m11() : 1);
    painter->restore();
}

QList<int> IconList::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString IconList::rowText(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

void IconList::onSelectionChanged() {
    const QList<int> now = selectedRows();
    // Report the row that changed: the newly selected one, else the one deselected.
    int changedRow = -1;
    for (int r : now)
        if (!m_lastSelection.contains(r)) changedRow = r;
    if (changedRow < 0)
        for (int r : m_lastSelection)
            if (!now.contains(r)) changedRow = r;
    m_lastSelection = now;
    if (changedRow >= 0) emit changed(changedRow, rowText(changedRow));
}

TabBar::TabBar(const QStringList& labels, int width, QWidget* parent) : QTabBar(parent) {
    setExpanding(true);
    setDrawBase(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    for (const QString& label : labels)
        addTab(label);
    // Sized with the theme applied: sized before it, the bar would stay lower than its
    // themed tabs, and its own repaints (a change of tab) would be clipped to that
    // height, leaving the old selection's underline drawn below it.
    ensurePolished();
    resize(width, sizeHint().height());
    // On the stage, the bar's own repaint reaches the scene only once its update request
    // has been handled, a turn of the event loop later than the items a screen changes on
    // a new tab: that frame would show the new content under the old tab's underline. The
    // bar's item is marked for repainting at once, so both are drawn in the same frame.
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (QGraphicsProxyWidget* proxy = graphicsProxyWidget()) proxy->update();
    });
}

QSize TabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    // Edges at whole points of i * width / n, so the tabs fill the bar exactly.
    const int n = count();
    if (n > 0) size.setWidth((index + 1) * width() / n - index * width() / n);
    return size;
}

QSize TabBar::minimumTabSizeHint(int index) const {
    return tabSizeHint(index);
}

// QTabBar chooses on press: a finger that only sets off from a tab to swipe would change it.
void TabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QTabBar::mousePressEvent(event);
    m_pressedTab = tabAt(event->position().toPoint());
    m_pressedAt = event->globalPosition();
    event->accept();
}

void TabBar::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedTab >= 0 && Stage::isSwipe(m_pressedAt, event->globalPosition()))
        m_pressedTab = -1;
    event->accept();
}

void TabBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QTabBar::mouseReleaseEvent(event);
    const int tab = m_pressedTab;
    m_pressedTab = -1;
    if (tab >= 0 && tab == tabAt(event->position().toPoint()) &&
        !Stage::isSwipe(m_pressedAt, event->globalPosition()))
        setCurrentIndex(tab);
    event->accept();
}

TextInput::TextInput(int limit, int fontSize, QWidget* parent) : QLineEdit(parent) {
    m_policy.limit = limit;
    setFontSize(fontSize);
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_previous = m_kept;
        m_kept = text;
    });
    connect(this, &QLineEdit::textEdited, this, &TextInput::onEdited);
}

void TextInput::onEdited(const QString& text) {
    // textChanged may come before or after textEdited: the text before the edit is the
    // last one seen that differs from the edited one.
    const QString& before = m_kept == text ? m_previous : m_kept;
    const TypedText::Edit kept = TypedText::accept(before, text, cursorPosition(), m_policy);
    if (kept.text != text) {
        setText(kept.text);
        setCursorPosition(static_cast<int>(kept.cursor));
    }
}

void TextInput::setLook(Look look, int fontSize) {
    setProperty("look", look == Look::Field ? QStringLiteral("field") : QStringLiteral("boxed"));
    setFontSize(fontSize);
}

void TextInput::setFontSize(int pixels) {
    if (font().pixelSize() == pixels) return;
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

void TextInput::setMasked(bool masked) {
    setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInput::setRefusedCharacters(const QString& refused) {
    m_policy.refusedCharacters = refused;
    QString clean = text();
    for (const QChar c : refused)
        clean.remove(c);
    if (clean != text()) setText(clean);
}

void TextInput::setRefusedValues(const QStringList& refused) {
    m_policy.refusedValues = refused;
}

Stepper::Stepper(int minimum, int maximum, int step, Look look, QWidget* parent)
    : QSpinBox(parent) {
    if (look == Look::ButtonsAtTheSides) setProperty("look", QStringLiteral("sides"));
    setRange(minimum, maximum);
    setSingleStep(step);
}

void Stepper::stepBy(int steps) {
    QSpinBox::stepBy(steps);
    if (QLineEdit* edit = lineEdit()) edit->deselect();
}

Toggle::Toggle(Look look, QWidget* parent) : QCheckBox(parent) {
    if (look == Look::Wide) setProperty("look", QStringLiteral("wide"));
}

CardList::CardList(QWidget* parent) : QListWidget(parent) {
    // The theme picks the bar's look by the list's kind: the bar made while the list was
    // still being built as a plain list has its look settled for that plain list.
    setHorizontalScrollBar(new QScrollBar(Qt::Horizontal));
    scrollsWhenDragged(this);
}

Slider::Slider(int minimum, int maximum, QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(minimum, maximum);
}

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 1000);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::startSweep(int periodMs) {
    if (!m_sweep) {
        m_sweep = new QPropertyAnimation(this, "value", this);
        m_sweep->setStartValue(0);
        m_sweep->setEndValue(1000);
        m_sweep->setLoopCount(-1);
    }
    m_sweep->setDuration(periodMs);
    if (m_sweep->state() != QAbstractAnimation::Running) m_sweep->start();
}

void ProgressBar::stopSweep() {
    if (m_sweep) m_sweep->stop();
}

bool ProgressBar::isSweeping() const {
    return m_sweep && m_sweep->state() == QAbstractAnimation::Running;
}

} // namespace Toolkit
