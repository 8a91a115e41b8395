// The floor of a first start (bench/startup.sh): what the login screen's first frame
// shows, drawn the plainest way and nothing more: its five pictures (background, title
// bar, help button, register link, login button) as vectors, its texts at their sizes and
// its two text inputs. Ends right after that frame.
//
//   first_start_floor [WIDTHxHEIGHT]
#include "FloorWindow.h"

#include <QLineEdit>

namespace {

// A boxed input of the login: white, grey rim, the form font.
QLineEdit* input(QWidget* window, int pixels) {
    auto* field = new QLineEdit(window);
    field->setAlignment(Qt::AlignCenter);
    field->setFont(Floor::font(pixels));
    return field;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString blue = QStringLiteral("#0d04cc");
    Floor::Window window([&](QPainter& p) {
        Floor::picture(p, QStringLiteral(":/backgrounds/background_blank.svg"), {0, 0});
        Floor::picture(p, QStringLiteral(":/atlas/top_bar_black.svg"), {0, 0});
        Floor::text(p, QStringLiteral("Login"), 38, Qt::white, QRectF(0, 0, 640, 100));
        const QSizeF help = Floor::pictureSize(QStringLiteral(":/atlas/btn_help.svg"));
        Floor::picture(p, QStringLiteral(":/atlas/btn_help.svg"), {640 - help.width() - 10, 105});
        const QString link = QStringLiteral(":/atlas/btn_transparent_stats.svg");
        const QSizeF linkSize = Floor::pictureSize(link);
        Floor::picture(p, link, {(640 - linkSize.width()) / 2, 180});
        Floor::text(p, QStringLiteral("REGISTER"), 32, QColor(blue),
                    QRectF(QPointF((640 - linkSize.width()) / 2, 180), linkSize));
        Floor::text(p, QStringLiteral("Username (International mobile number)"), 26, Qt::black,
                    QRectF(40, 290, 560, 40));
        Floor::text(p, QStringLiteral("Passcode"), 26, Qt::black, QRectF(40, 445, 560, 40));
        const QString button = QStringLiteral(":/atlas/btn_orange.svg");
        const QSizeF buttonSize = Floor::pictureSize(button) * 1.5;
        const QRectF buttonBox(QPointF((640 - buttonSize.width()) / 2, 610), buttonSize);
        Floor::picture(p, button, buttonBox.topLeft(), 1.5);
        Floor::text(p, QStringLiteral("Login"), 46, Qt::white, buttonBox);
    });
    QLineEdit* username = input(&window, 42);
    QLineEdit* passcode = input(&window, 42);
    passcode->setEchoMode(QLineEdit::Password);
    window.resize(Floor::windowSize(app.arguments()));
    // The inputs where the login puts them, at the stage's scale.
    const qreal s = window.scale();
    const QPointF o = window.origin();
    username->setGeometry(QRectF(o + QPointF(30, 335) * s, QSizeF(580, 80) * s).toRect());
    passcode->setGeometry(QRectF(o + QPointF(120, 490) * s, QSizeF(400, 80) * s).toRect());
    window.show();
    return app.exec();
}
