// The floor of a returning user's start (bench/startup.sh): what the rounds menu's first
// frame with its rows shows, drawn the plainest way and nothing more. It opens the
// database through Qt's driver, reads the three shown columns of every saved round, and
// draws the menu's pictures (background, title bar, "New", the five menu buttons) as
// vectors and the rows that fit, each with its icon. Ends right after that frame.
//
//   returning_floor WIDTHxHEIGHT DATABASE_FILE
#include "FloorWindow.h"

#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList labels;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(app.arguments().value(2));
        if (!db.open()) return 1;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT roundkey, date, course FROM rounds ORDER BY rowid")))
            return 1;
        while (q.next())
            labels.append(q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString());
    }
    if (labels.isEmpty()) return 1; // a returning user has rounds to show

    const QString menuButton = QStringLiteral(":/atlas/btn_menu_up_black.svg");
    const QString newButton = QStringLiteral(":/atlas/btn_top_bar_black.svg");
    const QString icon = QStringLiteral(":/atlas/Rounds_Toolbar.svg");
    Floor::Window window([&](QPainter& p) {
        Floor::picture(p, QStringLiteral(":/backgrounds/bgTabBar.svg"), {0, 0});
        Floor::picture(p, QStringLiteral(":/atlas/top_bar_black.svg"), {0, 0});
        Floor::text(p, QStringLiteral("Rounds"), 38, Qt::white, QRectF(0, 0, 640, 100));
        const QSizeF newSize = Floor::pictureSize(newButton);
        const QRectF newBox(QPointF(640 - newSize.width(), 0), newSize);
        Floor::picture(p, newButton, newBox.topLeft());
        Floor::text(p, QStringLiteral("New"), 24, Qt::white, newBox);

        // The rows between the title bar and the menu bar: icon, label, rule.
        const QRectF list(0, 100, 640, 760);
        p.fillRect(list, QColor(16, 18, 20, 220));
        const QSizeF iconSize = Floor::pictureSize(icon);
        QPixmap iconPixmap(iconSize.toSize() * p.device()->devicePixelRatioF());
        iconPixmap.fill(Qt::transparent);
        {
            QPainter ip(&iconPixmap);
            QSvgRenderer(icon).render(&ip);
        }
        QFont rowFont(QStringLiteral("DejaVu Sans"));
        rowFont.setPixelSize(24);
        p.setFont(rowFont);
        const qreal rowHeight = std::max<qreal>(p.fontMetrics().height(), iconSize.height()) + 24;
        p.save();
        p.setClipRect(list);
        for (int i = 0; i < labels.size() && i * rowHeight < list.height(); ++i) {
            const QRectF row(0, list.top() + i * rowHeight, 640, rowHeight);
            p.fillRect(QRectF(0, row.bottom() - 1, 640, 1), QColor(0x34, 0x38, 0x3c));
            const QRectF iconBox(QPointF(12, row.center().y() - iconSize.height() / 2), iconSize);
            p.drawPixmap(iconBox, iconPixmap, QRectF(iconPixmap.rect()));
            p.setPen(QColor(0xf2, 0xf2, 0xf2));
            p.drawText(row.adjusted(iconBox.right() + 10, 0, 0, 0),
                       Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, labels.at(i));
        }
        p.restore();

        static const char* const MENU[] = {"Rounds", "Courses", "Players", "Settings", "Info"};
        const QSizeF menuSize = Floor::pictureSize(menuButton);
        qreal x = 0;
        for (const char* label : MENU) {
            const QRectF box(QPointF(x, 960 - menuSize.height()), menuSize);
            Floor::picture(p, menuButton, box.topLeft());
            Floor::text(p, QString::fromLatin1(label), 26,
                        x == 0 ? QColor(0xfb, 0x7f, 0x04) : QColor(Qt::white), box);
            x += menuSize.width();
        }
    });
    window.resize(Floor::windowSize(app.arguments()));
    window.show();
    return app.exec();
}
