#include "app/ScreenTable.h"
#include "core/StateMachine.h"
#include "core/Tarvik.h"
#include "platform/Device.h"
#include "platform/QuitSignals.h"
#include "platform/StageView.h"

#include <QApplication>
#include <QRegularExpression>

int main(int argc, char** argv) {
    Device::keepHeapLean();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setOrganizationName(QString());
    QApplication::setApplicationVersion(QStringLiteral("3.1.11"));

    // A logout, Ctrl+C or a service stop ends the run as closing the window does: taken in
    // before the first screen stores anything (a first start's settings), and until the
    // root's end has saved everything.
    QuitSignals quitSignals;
    Tarvik tarvik(screenTable());
    tarvik.endOnQuitSignals(&quitSignals);
    // For start-up benches: leave as soon as the first screen has been drawn with its data,
    // that is in the first frame drawn once none of its statements is waiting (the rounds
    // menu's rows come from one).
    if (app.arguments().contains(QStringLiteral("--quit-after-first-frame"))) {
        QObject::connect(&tarvik, &Tarvik::ready, &app, [&tarvik] {
            SqlConnection* conn = &tarvik.root()->conn;
            QObject::connect(tarvik.view(), &StageView::frameDrawn, qApp, [conn] {
                if (conn->pendingCount() == 0) QCoreApplication::exit(0);
            });
            // A statement whose result changes nothing on the stage draws no frame: the last
            // one asks for one. Only the last, so that no frame is drawn between statements
            // that a user would not see either; and of one pixel, so that the frame draws
            // what the results changed and no more, as it would without the bench.
            QObject::connect(conn, &SqlConnection::statementEnded, tarvik.view()->viewport(),
                             [conn, viewport = tarvik.view()->viewport()] {
                                 if (conn->pendingCount() == 0) viewport->update(0, 0, 1, 1);
                             });
        });
    }
    // A phone shows the app full screen; a desktop shows a portrait window that fits
    // the screen, or the size that TARVIK_WINDOW_SIZE asks for ("540x810").
    const QString asked = QString::fromLocal8Bit(qgetenv("TARVIK_WINDOW_SIZE"));
    const auto match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(asked);
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    tarvik.showFullScreen();
#else
    if (match.hasMatch()) {
        tarvik.resize(match.captured(1).toInt(), match.captured(2).toInt());
    } else {
        const QSize screen = Device::screenSize();
        const int h = qMin(960, screen.height() * 85 / 100);
        tarvik.resize(h * 2 / 3, h);
    }
    tarvik.show();
#endif
    return app.exec();
}
