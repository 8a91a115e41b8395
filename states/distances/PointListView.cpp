#include "states/distances/PointListView.h"

#include "core/Assets.h"
#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "platform/Toolkit.h"

#include <QListWidgetItem>
#include <QScrollBar>

namespace {

constexpr qreal LIST_SCALE = 1.4;
constexpr qreal POINT_LIST_HEIGHT = 675;

// The picture of a row's icon; a row without one keeps the icon's room, so that every
// text starts in one column.
Picture iconPicture(const QString& name) {
    if (!name.isEmpty()) return Assets::tarvik.get(name);
    static const Picture noIcon = [] {
        QPixmap blank(Assets::tarvik.get(QStringLiteral("center")).size().toSize());
        blank.fill(Qt::transparent);
        return Picture(blank);
    }();
    return noIcon;
}

} // namespace

void PointListView::build(Screen* screen, qreal top, const QList<DistanceViews::PointRow>& rows,
                          int scrollPosition) {
    m_list = Chrome::iconList(screen, {},
                              {.scale = LIST_SCALE,
                               .top = top,
                               .height = POINT_LIST_HEIGHT,
                               .width = GameConstants::STAGE_WIDTH / LIST_SCALE});
    showRows(rows, scrollPosition);
}

void PointListView::show(bool shown) {
    m_list->graphicsProxyWidget()->setVisible(shown && !m_emptied);
}

void PointListView::update(const QList<DistanceViews::PointRow>& rows, int scrollPosition) {
    if (rows != m_drawnRows) showRows(rows, scrollPosition);
}

int PointListView::scrollPosition() const {
    return m_list->verticalScrollBar()->value();
}

void PointListView::showRows(const QList<DistanceViews::PointRow>& rows, int scrollPosition) {
    if (rows.size() == m_list->count() && m_list->selectedItems().isEmpty()) {
        // Same rows, none chosen: only the rows whose text or icon changed are touched. (A
        // chosen row would stay lit on another point once the rows are ordered again.)
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QListWidgetItem* item = m_list->item(int(i));
            const DistanceViews::PointRow& row = rows.at(i);
            if (item->text() != row.text) item->setText(row.text);
            if (i >= m_drawnRows.size() || m_drawnRows.at(i).icon != row.icon)
                m_list->setIcon(int(i), iconPicture(row.icon));
        }
    } else {
        QList<Toolkit::IconListItem> items;
        items.reserve(rows.size());
        for (const DistanceViews::PointRow& row : rows)
            items.append({row.text, iconPicture(row.icon)});
        m_list->setItems(items);
        // The rows must be laid out before the scroll range can take the kept position.
        m_list->doItemsLayout();
    }
    m_drawnRows = rows;
    m_list->verticalScrollBar()->setValue(scrollPosition);
}
