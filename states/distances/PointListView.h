#pragma once

#include "rules/DistanceViews.h"

#include <QList>

class Screen;
namespace Toolkit {
class IconList;
}

// The distance screen's list view: one row per point of the hole, its distance and an icon
// for its place on the green. Only the rows whose text or icon changed are touched.
class PointListView {
public:
    // The list with its first rows, `top` points from the top, across the stage.
    void build(Screen* screen, qreal top, const QList<DistanceViews::PointRow>& rows,
               int scrollPosition);
    Toolkit::IconList* list() const { return m_list; }
    void show(bool shown);
    // Draws these rows unless they are the ones shown; keeps the scroll position given.
    void update(const QList<DistanceViews::PointRow>& rows, int scrollPosition);
    int scrollPosition() const;
    // An update found no points: the list stays hidden until one finds points again.
    bool isEmptied() const { return m_emptied; }
    void setEmptied(bool emptied) { m_emptied = emptied; }

private:
    void showRows(const QList<DistanceViews::PointRow>& rows, int scrollPosition);

    Toolkit::IconList* m_list = nullptr;
    bool m_emptied = false;
    QList<DistanceViews::PointRow> m_drawnRows;
};
