// The yardstick of the start-up bench: a bare Graphics View window of the given size
// ("640x960") over a 640 by 960 scene that draws one text, as the app's first screen does,
// and exits right after its first frame.
#include <QApplication>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QRegularExpression>

namespace {

class FirstFrameView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void paintEvent(QPaintEvent* event) override {
        QGraphicsView::paintEvent(event);
        if (m_drawn) return;
        m_drawn = true;
        QCoreApplication::exit(0);
    }

private:
    bool m_drawn = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QSize size(640, 960);
    const auto match =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(app.arguments().value(1));
    if (match.hasMatch()) size = QSize(match.captured(1).toInt(), match.captured(2).toInt());

    QGraphicsScene scene(0, 0, 640, 960);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(26);
    scene.addSimpleText(QStringLiteral("Login"), font)->setPos(40, 200);
    FirstFrameView view(&scene);
    view.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    view.resize(size);
    view.show();
    return app.exec();
}
