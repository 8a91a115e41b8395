// The portal login, driven as a user would against the local portal stand-in.
#include "Harness.h"
#include "PortalStandIn.h"

#include "core/Chrome.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "platform/Device.h"
#include "platform/Display.h"
#include "platform/Endpoints.h"
#include "platform/SettingsStore.h"
#include "platform/Storage.h"
#include "platform/Toolkit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <unistd.h>

using namespace GameConstants;
using Fault = PortalStandIn::Fault;

namespace {

// The blank before the line break belongs to the text. Every check for a refused login looks for
// this string, so it has to match the screen's wording character by character.
const QString FAILURE_TEXT = QStringLiteral("Wrong Username or Password. \nPlease try again.");
// Comes to the scene point (598, 137). The tests tap Help by this position, so moving the button
// on the login screen means changing this point too.
const QPointF HELP_BUTTON(640 - 10 - 32, 100 + 5 + 32);

// Joins its arguments as they are, so the caller passes values already percent-encoded. The result
// is compared with the raw query byte for byte, which fixes the order of the fields as well:
// ("4799", "0000") gives userName=4799&passCode=0000&devid=Android.
QByteArray loginQuery(const QByteArray& number, const QByteArray& passcode) {
    return "userName=" + number + "&passCode=" + passcode + "&devid=Android";
}

// The login screen as the user sees it, with the app started on the stand-in.
struct LoginScreen {
    // Declared first, so it is destroyed last: the spy goes before the harness whose root it
    // listens to.
    Harness h;
    PortalStandIn* portal = nullptr;
    // Listens only to the root that existed when the spy was made. A test that calls h.start()
    // again and still wants to count requests has to make a new spy, as
    // nextStartFollowsTheLastLogin does.
    std::unique_ptr<QSignalSpy> requested;

    // beforeStart prepares the storage folder before the app first starts on it.
    explicit LoginScreen(const std::function<void()>& beforeStart = {}) {
        // The order matters: first the portal, then the storage folder, then the app that uses
        // both. The spy comes last because it needs the root, so state requests made during the
        // start are not counted.
        portal = h.portal();
        // Calling an empty std::function throws, hence the test before the call.
        if (beforeStart) beforeStart();
        h.start();
        requested = std::make_unique<QSignalSpy>(h.root(), &StateMachine::stateRequested);
    }
    // Looked up afresh on each call, because going through Help builds the login screen anew and a
    // kept pointer would belong to the old one. With no input on the screen, value(0) gives a null
    // pointer.
    Toolkit::TextInput* number() const { return h.inputs().value(0); }
    Toolkit::TextInput* passcode() const { return h.inputs().value(1); }
    Toolkit::ProgressBar* bar() const { return h.widgets<Toolkit::ProgressBar>().value(0); }
    // Works only while the login screen is up, since the fields are used without a null check.
    // Each field is emptied first, so that it ends with just the new text even when a test fills
    // it a second time.
    void fill(const QString& typedNumber, const QString& typedPasscode) {
        number()->clear();
        h.type(number(), typedNumber);
        passcode()->clear();
        h.type(passcode(), typedPasscode);
    }
    // The "Login" button, not the title bar of the same label.
    bool tapLoginButton() {
        // Both conditions are needed: the label alone also fits the title bar, and isListening()
        // picks the one that takes taps. The tap goes to the button's centre in scene coordinates.
        // False means no such button was found.
        for (Stage::Button* b : h.buttons()) {
            if (b->label() == QStringLiteral("Login") && b->isListening()) {
                h.tap(b->mapToScene(b->boundingRect().center()));
                return true;
            }
        }
        return false;
    }
    // Taps "Login" and waits until the portal has the request.
    bool tapLogin() {
        // The count is taken before the tap, so a request that arrives at once is still noticed:
        // with one on record, the wait ends at two. It ends when the request arrives, not when it
        // is answered, which lets callers look at the pending state next.
        const qsizetype before = portal->requests().size();
        if (!tapLoginButton()) return false;
        return h.waitFor([&] { return portal->requests().size() > before; });
    }
    // Needs at least one request on record, as last() on an empty list is not allowed. Call it
    // after tapLogin() has returned true.
    QByteArray lastQuery() const { return portal->requests().last().rawQuery; }
    int timesRequested(int code) const {
        int n = 0;
        // The spy keeps one argument list per emission, with the requested code as its first
        // argument. Each match adds 1, as the comparison gives a bool.
        for (const QList<QVariant>& args : *requested)
            n += args.value(0).toInt() == code;
        return n;
    }
    // Counts over the whole life of the spy, so after one success it returns at once. A test with
    // several logins compares with an earlier count instead, as countryCodeSetsUnitAndBlackout
    // does.
    bool waitForSuccess() {
        return h.waitFor([&] { return timesRequested(MAIN_MENU_STATE) > 0; });
    }
    // Also true for a text left from an earlier refusal. Waiting again after a second tap means
    // something only because a tap empties the text, which onlyOkLineFeedIsSuccess checks.
    bool waitForFailure() {
        return h.waitFor([&] { return h.shows(FAILURE_TEXT); });
    }
    // Tells two cases apart: "<absent>" when nothing was ever stored, and an empty string once a
    // refusal has cleared the user. A login without any answer must leave the first, a refused one
    // the second.
    QString storedUser() const {
        return SettingsStore()
            .textValue(QStringLiteral("userName"))
            .value_or(QStringLiteral("<absent>"));
    }
    // Red pixels where the feedback text stands.
    int redPixelsInFeedback() const {
        // Reads the band from y 785 to 864 over the full width of 640, taking image pixels as
        // scene coordinates. A pixel counts when it is clearly red: (255, 0, 0) does, while (255,
        // 90, 90), as on a softened letter edge, does not.
        const QImage image = h.grab();
        int red = 0;
        for (int y = 785; y < 865; ++y)
            for (int x = 0; x < 640; ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return red;
    }
};

// Reads the whole file at once. A file that cannot be opened gives false, just like one without
// the part.
bool fileContains(const QString& path, const QByteArray& part) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(part);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Tests after the first build their own LoginScreen for each row; what they share is
// process-wide, namely the Endpoints addresses and the Device browser opener, so a test that
// changes these puts them back.
class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void portalAddressIsHttpsByDefault() {
        // The defaults can be seen only when the environment does not replace them. The API
        // address has its own variable and its own check further down, so setting that one skips
        // only that part.
        if (qEnvironmentVariableIsSet("TARVIK_PORTAL_WEB_URL"))
            QSKIP("the portal web address is configured by the environment");
        Harness h;
        // Endpoints is one object for the whole process, so it is loaded again before its
        // addresses are compared with the defaults.
        Endpoints::instance().reload();
        QCOMPARE(Endpoints::instance().loginUrl().scheme(), QStringLiteral("https"));
        QCOMPARE(Endpoints::instance().registrationUrl().scheme(), QStringLiteral("https"));
        // The web API talks plain HTTP on its default port unless configured otherwise.
        if (!qEnvironmentVariableIsSet("TARVIK_API_URL")) {
            QCOMPARE(Endpoints::instance().apiUrl().scheme(), QStringLiteral("http"));
            // QUrl gives -1 when the address names no port, which leaves the scheme's own default
            // in use.
            QCOMPARE(Endpoints::instance().apiUrl().port(), -1);
        }
        // Leaves the shared addresses pointing at the local machine, so that the default portal is
        // not what the process goes on with.
        Endpoints::instance().setAll(QUrl(QStringLiteral("http://127.0.0.1:9")));
    }

    // Each row lists the field's text after one tap, then after the next. The number of entries is
    // also the number of taps the test makes.
    void numberIsNormalisedOnEachTap_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("afterEachTap"); // field text and number sent
        QTest::addColumn<QByteArray>("sentEncoded");   // the last tap's userName value
        // Without blanks and dashes this is 004712345678, and dropping the leading 00 leaves
        // 4712345678, all in one tap.
        QTest::newRow("00, blanks and dashes")
            << "00 47-123 456-78" << QStringList{"4712345678"} << QByteArray("4712345678");
        // The text starts with a blank, so the plus is not its first character and is not taken as
        // a prefix. It stays in the field and has to be sent as %2B.
        QTest::newRow("plus after a blank stays")
            << " +47 1234" << QStringList{"+471234"} << QByteArray("%2B471234");
        // The first tap drops the plus and the blank and leaves 004799. Only the second tap finds
        // 00 in front and leaves 4799.
        QTest::newRow("one prefix per tap")
            << "+0047 99" << QStringList{"004799", "4799"} << QByteArray("4799");
        QTest::newRow("record separators refused")
            << "47^1;2|3{4\u00A75" << QStringList{"4712345"} << QByteArray("4712345");
    }
    void numberIsNormalisedOnEachTap() {
        QFETCH(QString, typed);
        QFETCH(QStringList, afterEachTap);
        QFETCH(QByteArray, sentEncoded);
        LoginScreen s;
        s.fill(typed, QStringLiteral("0000"));
        // Each tap works on what the one before left in the field. The passcode 0000 is refused,
        // which keeps the login screen up for the next round, and waiting for the refusal keeps
        // the requests from overlapping.
        for (const QString& expected : afterEachTap) {
            QVERIFY(s.tapLogin());
            QCOMPARE(s.number()->text(), expected);
            QVERIFY(s.waitForFailure());
        }
        // Only the last request is compared, because sentEncoded holds the value of the last tap.
        // The count below then shows that each tap sent exactly one request.
        QCOMPARE(s.lastQuery(), loginQuery(sentEncoded, "0000"));
        QCOMPARE(s.portal->requests().size(), afterEachTap.size());
    }

    // A whole international number with blanks shows from its first to its last digit:
    // the dark pixels inside the field span the whole text, clear of the field's edges.
    void numberFieldShowsAWholeNumber() {
        LoginScreen s;
        const QString number = QStringLiteral("0044 7700 900123");
        s.h.type(s.number(), number);
        QCOMPARE(s.number()->text(), number);
        // The input is a widget inside a graphics scene, so its rectangle comes from the proxy in
        // scene coordinates, which are used as pixel positions in the grabbed image.
        const QRect field = s.number()->graphicsProxyWidget()->sceneBoundingRect().toRect();
        const QImage image = s.h.grab();
        // Start values outside the image, so the first dark pixel sets both. If none is found,
        // right - left is -10001 and the width check below fails, although the check of the edges
        // would pass.
        int left = 10000, right = -1;
        // The margins of 10 rows and 3 columns keep the field's frame out of the count.
        for (int y = field.top() + 10; y < field.bottom() - 10; ++y)
            for (int x = field.left() + 3; x < field.right() - 3; ++x)
                if (qGray(image.pixel(x, y)) < 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const int textWidth = s.number()->fontMetrics().horizontalAdvance(number);
        // Text scrolled or cut at a side would reach the field's edge, so more than 10 pixels must
        // be free at both ends.
        QVERIFY(left > field.left() + 10 && right < field.right() - 10);
        // The advance width includes the small gaps beside the outer digits, which are not dark.
        // The 10 pixels of slack allow for that.
        QVERIFY2(right - left >= textWidth - 10, qPrintable(QString::number(right - left)));
        s.h.snap(QStringLiteral("login-number"));
    }

    // The passcodes have at most four characters, the limit of the field that passcodeStaysSecret
    // checks. A longer one would not arrive whole.
    void requestIsAPostWithAnEncodedQuery_data() {
        QTest::addColumn<QString>("passcode");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << "9z9z" << QByteArray("9z9z");
        // A blank must go out as %20 and not as the plus sign of form encoding.
        QTest::newRow("blank") << "a b" << QByteArray("a%20b");
        // Unencoded, the ampersand would begin a new field and the percent sign would be read as
        // the start of an escape.
        QTest::newRow("reserved") << "+&=%" << QByteArray("%2B%26%3D%25");
        QTest::newRow("unreserved kept") << "-._~" << QByteArray("-._~");
        // Characters outside ASCII are encoded byte by byte from UTF-8, so each of these two
        // letters becomes two escapes.
        QTest::newRow("non-ASCII") << "\u00F8\u00E5" << QByteArray("%C3%B8%C3%A5");
        // The number field drops these characters, but a passcode keeps them, and they reach the
        // portal encoded.
        QTest::newRow("separators") << "^;|\u00A7" << QByteArray("%5E%3B%7C%C2%A7");
    }
    void requestIsAPostWithAnEncodedQuery() {
        QFETCH(QString, passcode);
        QFETCH(QByteArray, encoded);
        LoginScreen s;
        s.fill(QStringLiteral("4712345678"), passcode);
        // Makes sure the field took the passcode unchanged, so that a difference further down
        // comes from the encoding.
        QCOMPARE(s.passcode()->text(), passcode);
        QVERIFY(s.tapLogin());
        const PortalStandIn::Request r = s.portal->requests().last();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/portal/security/mlogin.jsp"));
        // Number and passcode travel in the query even though the method is POST. The body stays
        // empty, while the form content type is still sent.
        QCOMPARE(r.rawQuery, loginQuery("4712345678", encoded));
        QVERIFY(r.body.isEmpty());
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    }

    void sampleAccountsAreJudgedByThePortal_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("passcode");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("main account") << "4712345678"
                                      << "1234" << true;
        QTest::newRow("South African account") << "27821234567"
                                               << "9z9z" << true;
        // 9z9z is the passcode of the other sample account, so this row shows that number and
        // passcode must belong together.
        QTest::newRow("wrong passcode") << "4712345678"
                                        << "9z9z" << false;
        QTest::newRow("unknown number") << "4700000000"
                                        << "1234" << false;
    }
    void sampleAccountsAreJudgedByThePortal() {
        QFETCH(QString, number);
        QFETCH(QString, passcode);
        QFETCH(bool, accepted);
        LoginScreen s;
        s.fill(number, passcode);
        QVERIFY(s.tapLogin());
        if (accepted) {
            QVERIFY(s.waitForSuccess());
            QCOMPARE(s.storedUser(), number);
        } else {
            QVERIFY(s.waitForFailure());
            // A refusal stores an empty user name; it does not leave the setting absent.
            QCOMPARE(s.storedUser(), QString());
        }
    }

    // The screen stores what the country-code rule gives, in the store and the root.
    void countryCodeSetsUnitAndBlackout() {
        LoginScreen s;
        struct Case {
            const char* typed;
            const char* stored;
            bool metres;
            bool blackout;
        };
        // 0044 7700 900123 becomes 447700900123 and must give yards without blackout, while
        // 27821234567 must give metres with blackout. Both cases run on one app, so the second
        // also shows that values from the first are replaced.
        for (const Case& c : {Case{"0044 7700 900123", "447700900123", false, false},
                              Case{"27821234567", "27821234567", true, true}}) {
            // The opposite of what the login must write, in the store and the root.
            s.h.root()->storeUnit(!c.metres);
            s.h.root()->storeBlackout(!c.blackout);
            // The login of the case before has already asked for the main menu, so the login
            // screen is opened again for each case.
            s.h.open(LOGIN_STATE);
            // The answer is forced, so the case does not depend on whether the portal knows the
            // number.
            s.portal->pushFault(Fault::raw(QByteArray("OK\n")));
            s.fill(QString::fromUtf8(c.typed), QStringLiteral("1234"));
            // The spy keeps its count between the cases, so each one waits for exactly one more
            // request than before: 1, then 2.
            const int before = s.timesRequested(MAIN_MENU_STATE);
            QVERIFY(s.tapLogin());
            QVERIFY(s.h.waitFor([&] { return s.timesRequested(MAIN_MENU_STATE) == before + 1; }));

            SettingsStore settings;
            QCOMPARE(settings.textValue(QStringLiteral("userName")),
                     std::optional<QString>(QString::fromUtf8(c.stored)));
            QCOMPARE(settings.boolValue(QStringLiteral("unit")), std::optional<bool>(c.metres));
            QCOMPARE(settings.boolValue(QStringLiteral("blackout")),
                     std::optional<bool>(c.blackout));
            // The choice of unit is kept in three forms that must agree: a bool in the store,
            // METER or YARD in the root, and the label "m" or "y".
            QCOMPARE(s.h.root()->unit, c.metres ? METER : YARD);
            QCOMPARE(s.h.root()->unitLabel, c.metres ? QStringLiteral("m") : QStringLiteral("y"));
            QCOMPARE(s.h.root()->blackout, c.blackout);
        }
    }

    void onlyOkLineFeedIsSuccess_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("success");
        QTest::newRow("OK LF") << QByteArray("OK\n") << true;
        // A single carriage return too many turns the reply into a refusal: the comparison is with
        // the exact bytes, not with trimmed text.
        QTest::newRow("OK CR LF") << QByteArray("OK\r\n") << false;
    }
    void onlyOkLineFeedIsSuccess() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, success);
        LoginScreen s;
        // A name stored beforehand shows that a refusal clears the user and that a success
        // replaces it.
        SettingsStore().setText(QStringLiteral("userName"), QStringLiteral("someone"));
        // Pushed faults are used up one per request, in the order pushed: the first tap gets the
        // delay, the second the reply from the row.
        s.portal->pushFault(Fault::delay(150));
        s.portal->pushFault(Fault::raw(reply));
        s.fill(QStringLiteral("4712345678"), QStringLiteral("1234"));
        s.portal->clearRequests();
        // The first request is answered late and replaced by the second, which decides.
        QVERIFY(s.tapLogin());
        QVERIFY(s.tapLogin());
        if (success) {
            QVERIFY(s.waitForSuccess());
            QCOMPARE(s.storedUser(), QStringLiteral("4712345678"));
            return;
        }
        QVERIFY(s.waitForFailure());
        QCOMPARE(s.storedUser(), QString());
        // A refusal leaves the screen and both fields as they were, so the user can correct a
        // digit and tap again.
        QCOMPARE(s.h.screen(), LOGIN_STATE);
        QCOMPARE(s.number()->text(), QStringLiteral("4712345678"));
        QCOMPARE(s.passcode()->text(), QStringLiteral("1234"));
        QVERIFY(s.redPixelsInFeedback() > 50);
        QVERIFY(!s.bar()->isSweeping());
        s.h.snap(QStringLiteral("login-failed"));
        // The wait of 300 ms goes past the 150 ms delay. The first request carried a valid number
        // and passcode, so its late answer would ask for the main menu if it still counted.
        s.h.settle(300); // the replaced request changes nothing later
        QCOMPARE(s.timesRequested(MAIN_MENU_STATE), 0);

        // A new tap empties the text while it waits.
        s.portal->pushFault(Fault::noReply());
        QVERIFY(s.tapLogin());
        QVERIFY(!s.h.showsContaining(QStringLiteral("Wrong")));
        QCOMPARE(s.redPixelsInFeedback(), 0);
    }

    void latestRequestDecides_data() {
        QTest::addColumn<QString>("firstPasscode");  // answered late
        QTest::addColumn<QString>("secondPasscode"); // answered at once
        QTest::addColumn<bool>("viaHelp"); // the second tap on the login built anew by Help
        QTest::newRow("late success ignored") << "1234"
                                              << "0000" << false;
        QTest::newRow("late failure ignored") << "0000"
                                              << "1234" << false;
        QTest::newRow("late success ignored after help") << "1234"
                                                         << "0000" << true;
        QTest::newRow("late failure ignored after help") << "0000"
                                                         << "1234" << true;
    }
    void latestRequestDecides() {
        QFETCH(QString, firstPasscode);
        QFETCH(QString, secondPasscode);
        QFETCH(bool, viaHelp);
        // The outcome follows from the second passcode alone, since the first request must not
        // decide whichever way it is answered.
        const bool success = secondPasscode == QStringLiteral("1234");
        LoginScreen s;
        // Only the first request takes this fault. The second is answered normally and so
        // overtakes it.
        s.portal->pushFault(Fault::delay(600));
        s.fill(QStringLiteral("4712345678"), firstPasscode);
        QVERIFY(s.tapLogin());
        if (viaHelp) {
            // Help replaces the login screen and Back builds a new one with empty fields. A
            // request sent from the new screen must still replace the one sent from the old.
            s.h.tap(HELP_BUTTON);
            QCOMPARE(s.h.screen(), HELP_STATE);
            QVERIFY(s.h.tapButton(QStringLiteral("Back")));
            QCOMPARE(s.h.screen(), LOGIN_STATE);
        }
        s.fill(QStringLiteral("4712345678"), secondPasscode);
        QVERIFY(s.tapLogin());
        QCOMPARE(s.portal->requests().size(), 2);
        QCOMPARE(s.lastQuery(), loginQuery("4712345678", secondPasscode.toLatin1()));
        QVERIFY(success ? s.waitForSuccess() : s.waitForFailure());
        // 900 ms is longer than the 600 ms delay, so the overtaken answer has arrived when the
        // checks below run. A late success would add a state request and store the number; a late
        // refusal would empty the stored user.
        s.h.settle(900); // past the first answer
        QCOMPARE(s.timesRequested(MAIN_MENU_STATE), success ? 1 : 0);
        QCOMPARE(s.storedUser(), success ? QStringLiteral("4712345678") : QString());
        if (!success) QVERIFY(s.h.shows(FAILURE_TEXT));
    }

    void editingWhilePendingChangesNothingStored() {
        LoginScreen s;
        // The delay leaves time to retype both fields before the answer comes.
        s.portal->pushFault(Fault::delay(500));
        s.fill(QStringLiteral("27 82 123 4567"), QStringLiteral("9z9z"));
        QVERIFY(s.tapLogin());
        // If the screen read its fields again when the answer came, 1555 would be stored. The
        // values must come from the number that was sent, 27821234567.
        s.fill(QStringLiteral("1555"), QStringLiteral("0000"));
        QVERIFY(s.waitForSuccess());
        SettingsStore settings;
        QCOMPARE(settings.textValue(QStringLiteral("userName")),
                 std::optional<QString>(QStringLiteral("27821234567")));
        QCOMPARE(settings.boolValue(QStringLiteral("blackout")), std::optional<bool>(true));
        QCOMPARE(settings.boolValue(QStringLiteral("unit")), std::optional<bool>(true));
        QCOMPARE(s.h.root()->unitLabel, QStringLiteral("m"));
    }

    void progressBarSweepsWhilePending() {
        LoginScreen s;
        QCOMPARE(s.bar()->value(), 0);
        QVERIFY(!s.bar()->isSweeping());
        s.h.snap(QStringLiteral("login-empty"));

        // The delay gives the bar time to move away from 0, so that the place where it stops can
        // be told from empty.
        s.portal->pushFault(Fault::delay(700));
        s.fill(QStringLiteral("4712345678"), QStringLiteral("0000"));
        QVERIFY(s.tapLogin());
        QVERIFY(s.bar()->isSweeping());
        QVERIFY(s.waitForFailure());
        QVERIFY(!s.bar()->isSweeping());
        const int stoppedAt = s.bar()->value();
        QVERIFY(stoppedAt > 0);
        s.h.settle(200);
        QCOMPARE(s.bar()->value(), stoppedAt); // stays where it stopped

        // The next tap sweeps again from empty.
        s.portal->pushFault(Fault::noReply());
        // Taps without waiting for the portal, so the value is read soon after the tap, while a
        // bar that began again at 0 is still below the place where it stopped.
        QVERIFY(s.tapLoginButton());
        QVERIFY(s.bar()->isSweeping());
        QVERIFY(s.bar()->value() < stoppedAt);
    }

    void noReplyKeepsTheScreenUsable() {
        LoginScreen s;
        s.portal->pushFault(Fault::noReply());
        s.fill(QStringLiteral("4712345678"), QStringLiteral("1234"));
        QVERIFY(s.tapLogin());
        // After 400 ms with no answer the request is still pending: no refusal is shown and
        // nothing is stored.
        s.h.settle(400);
        QVERIFY(s.bar()->isSweeping());
        QCOMPARE(s.h.screen(), LOGIN_STATE);
        QCOMPARE(s.storedUser(), QStringLiteral("<absent>"));
        QVERIFY(!s.h.showsContaining(QStringLiteral("Wrong")));
        // A further tap sends again, and its answer decides.
        QVERIFY(s.tapLogin());
        // The fault was used up by the first request, so the portal judges this one and accepts
        // the sample account.
        QVERIFY(s.waitForSuccess());
        QCOMPARE(s.timesRequested(MAIN_MENU_STATE), 1);
    }

    // A login without an answer stops the bar and says so; another tap tries again.
    void noAnswerSaysSo_data() {
        // The kind is held as an int in the table and cast back to Fault::Kind in the test.
        QTest::addColumn<int>("kind");
        QTest::newRow("time-out") << int(Fault::NoReply);
        QTest::newRow("trickling body") << int(Fault::Trickle);
        QTest::newRow("connection closed") << int(Fault::CloseConnection);
    }
    void noAnswerSaysSo() {
        QFETCH(int, kind);
        LoginScreen s;
        // A short limit makes the silent and the trickling rows end quickly instead of after the
        // usual waiting time.
        s.h.setRequestTimeout(400);
        // Set as the default and not pushed, so it stays in force until the empty fault further
        // down brings normal answers back.
        s.portal->setDefaultFault({Fault::Kind(kind), 50, 500, {}});
        s.fill(QStringLiteral("4712345678"), QStringLiteral("1234"));
        QVERIFY(s.tapLogin());
        QVERIFY(s.bar()->isSweeping());
        QVERIFY(s.h.waitFor([&] { return s.h.shows(Chrome::NO_ANSWER_TEXT); }));
        QVERIFY(!s.bar()->isSweeping());
        QCOMPARE(s.h.screen(), LOGIN_STATE);
        // Without an answer nothing was decided, so the stored user is left alone and not emptied
        // as after a refusal.
        QCOMPARE(s.storedUser(), QStringLiteral("<absent>"));
        s.h.snap(QStringLiteral("login-no-answer"));

        s.portal->setDefaultFault({});
        QVERIFY(s.tapLogin());
        QVERIFY(!s.h.shows(Chrome::NO_ANSWER_TEXT));
        QVERIFY(s.waitForSuccess());
    }

    // An error status is the portal's answer: a refusal like any reply but "OK\n".
    void errorStatusIsARefusal_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("401") << 401;
        QTest::newRow("403") << 403;
        QTest::newRow("500") << 500;
        QTest::newRow("503") << 503;
    }
    void errorStatusIsARefusal() {
        QFETCH(int, status);
        LoginScreen s;
        s.portal->pushFault(Fault::status(status));
        // Number and passcode are valid, so only the status can be the reason for the refusal.
        s.fill(QStringLiteral("4712345678"), QStringLiteral("1234"));
        QVERIFY(s.tapLogin());
        QVERIFY(s.waitForFailure());
        QVERIFY(!s.bar()->isSweeping());
        // The two messages exclude each other: an error status counts as an answer and must not be
        // reported as silence.
        QVERIFY(!s.h.shows(Chrome::NO_ANSWER_TEXT));
        QCOMPARE(s.storedUser(), QString());
        QCOMPARE(s.h.screen(), LOGIN_STATE);
        QCOMPARE(s.timesRequested(MAIN_MENU_STATE), 0);
    }

    // Leaving for Help while a request hangs stops the bar of the screen left behind.
    void leftLoginStopsItsBar() {
        LoginScreen s;
        s.portal->pushFault(Fault::noReply());
        s.fill(QStringLiteral("4712345678"), QStringLiteral("1234"));
        QVERIFY(s.tapLogin());
        // Taken before leaving, since bar() searches the screen shown at the time. A QPointer
        // turns null if the widget is deleted, so the check after the tap shows that the old bar
        // still exists before it is asked whether it sweeps.
        QPointer<Toolkit::ProgressBar> left = s.bar();
        QVERIFY(left->isSweeping());
        s.h.tap(HELP_BUTTON);
        QCOMPARE(s.h.screen(), HELP_STATE);
        QVERIFY(left);
        QVERIFY(!left->isSweeping());
    }

    void passcodeStaysSecret() {
        LoginScreen s;
        // Four characters, to fit the field, and an unusual mix that is unlikely to stand in a log
        // or a file by chance.
        const QString secret = QStringLiteral("Zq7x");
        s.fill(QStringLiteral("4712345678"), secret);
        QCOMPARE(s.passcode()->echoMode(), QLineEdit::Password);
        QVERIFY(!s.passcode()->displayText().contains(QStringLiteral("Zq")));
        QCOMPARE(s.passcode()->limit(), 4);
        // The log is checked from here on, so it covers the sending and both kinds of answer: this
        // passcode is refused first and then accepted by a forced reply.
        s.h.clearLog();
        QVERIFY(s.tapLogin());
        QVERIFY(s.waitForFailure());
        s.portal->pushFault(Fault::raw(QByteArray("OK\n")));
        QVERIFY(s.tapLogin());
        QVERIFY(s.waitForSuccess());
        s.h.settle();
        // Besides the passcode, the parameter name and the page name are searched for, as either
        // would show that the request's address had been logged.
        for (const QString& line : s.h.log()) {
            QVERIFY2(!line.contains(secret) && !line.contains(QStringLiteral("passCode")) &&
                         !line.contains(QStringLiteral("mlogin")),
                     qPrintable(line));
        }
        // Goes through the subfolders too, so a file added anywhere under the storage folder is
        // covered.
        QDirIterator files(s.h.storage(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QVERIFY2(!fileContains(file, secret.toUtf8()), qPrintable(file));
        }
    }

    void registerOpensThePortalPage() {
        LoginScreen s;
        QNetworkAccessManager browser;
        QList<QUrl> opened;
        // The opener is process-wide but refers to the two local variables above, so it has to be
        // removed before this test returns.
        Device::setBrowserOpener([&](const QUrl& url) {
            opened << url;
            browser.get(QNetworkRequest(url)); // the browser asks the portal
        });
        // A half-typed number. Register must leave it as it is, while a tap on Login would have
        // shortened it to 47.
        s.fill(QStringLiteral("00 47"), QStringLiteral("12"));
        QVERIFY(s.h.tapButton(QStringLiteral("REGISTER")));
        QVERIFY(s.h.waitFor([&] { return !s.portal->requests().isEmpty(); }));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toEncoded(),
                 s.portal->baseUrl().toEncoded() + "/portal/iphone.jsp?devid=Android%203.1.11");
        const PortalStandIn::Request page = s.portal->requests().first();
        QCOMPARE(page.method, QByteArray("GET"));
        QCOMPARE(page.path, QByteArray("/portal/iphone.jsp"));
        QCOMPARE(page.rawQuery, QByteArray("devid=Android%203.1.11"));
        // The screen stays as it was.
        QCOMPARE(s.h.screen(), LOGIN_STATE);
        QCOMPARE(s.number()->text(), QStringLiteral("00 47"));
        QCOMPARE(s.passcode()->text(), QStringLiteral("12"));
        QVERIFY(!s.bar()->isSweeping());

        QVERIFY(s.h.tapButton(QStringLiteral("REGISTER"))); // opens it again
        QCOMPARE(opened.size(), 2);

        // Only web addresses reach the browser.
        Endpoints::instance().setPortalWebBase(QUrl(QStringLiteral("file:///tmp")));
        QVERIFY(s.h.tapButton(QStringLiteral("REGISTER")));
        QCOMPARE(opened.size(), 2);
        // Both the address and the opener outlive this test, so they are put back here.
        Endpoints::instance().setAll(s.portal->baseUrl());
        Device::setBrowserOpener({});
    }

    void helpShowsTheLoginTopicAndComesBack() {
        LoginScreen s;
        // A refused login first leaves a message, a moved bar and filled fields, so that finding
        // all of them empty after Help proves the screen was built anew.
        s.fill(QStringLiteral("4712345678"), QStringLiteral("0000"));
        QVERIFY(s.tapLogin());
        QVERIFY(s.waitForFailure());
        s.h.tap(HELP_BUTTON);
        QCOMPARE(s.h.screen(), HELP_STATE);
        QVERIFY(s.h.showsContaining(QStringLiteral("LOGIN \n\n")));
        // The root still gives the login as its current state while the help screen is on show, so
        // currentState and h.screen() differ here.
        QCOMPARE(s.h.root()->currentState, LOGIN_STATE);
        QVERIFY(s.h.tapButton(QStringLiteral("Back")));
        QCOMPARE(s.h.screen(), LOGIN_STATE);
        QCOMPARE(s.number()->text(), QString());
        QCOMPARE(s.passcode()->text(), QString());
        QCOMPARE(s.bar()->value(), 0);
        QVERIFY(!s.h.showsContaining(QStringLiteral("Wrong")));
    }

    void replyAfterLeavingForHelpStillCounts_data() {
        QTest::addColumn<QString>("passcode");
        QTest::addColumn<bool>("success");
        QTest::newRow("success") << "1234" << true;
        QTest::newRow("failure") << "0000" << false;
    }
    // Unlike in latestRequestDecides, no second request follows, so the pending one keeps its
    // right to decide although its screen is gone.
    void replyAfterLeavingForHelpStillCounts() {
        QFETCH(QString, passcode);
        QFETCH(bool, success);
        LoginScreen s;
        s.portal->pushFault(Fault::delay(400));
        s.fill(QStringLiteral("4712345678"), passcode);
        QVERIFY(s.tapLogin());
        s.h.tap(HELP_BUTTON);
        QCOMPARE(s.h.screen(), HELP_STATE);
        // Either answer changes the stored user, to the number or to an empty string, so leaving
        // "<absent>" marks its arrival in both rows.
        QVERIFY(s.h.waitFor([&] { return s.storedUser() != QStringLiteral("<absent>"); }));
        if (success) {
            QVERIFY(s.waitForSuccess());
            QCOMPARE(s.storedUser(), QStringLiteral("4712345678"));
        } else {
            // Allows a moment for a state request that should not come. A refusal must leave the
            // user on the help screen.
            s.h.settle(100);
            QCOMPARE(s.storedUser(), QString());
            QCOMPARE(s.h.screen(), HELP_STATE);
            QCOMPARE(s.timesRequested(MAIN_MENU_STATE), 0);
        }
    }

    // A settings store that cannot be written: the user logged in stays logged in for
    // the run (the next portal message names them), and a notice says what is lost.
    void unwritableSettingsKeepTheSession_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("settings file is a folder") << true;
        QTest::newRow("read-only settings file") << false;
    }
    void unwritableSettingsKeepTheSession() {
        QFETCH(bool, folder);
        // Permissions do not stop root from writing, so the read-only row would not fail there as
        // intended.
        if (!folder && geteuid() == 0) QSKIP("root writes read-only files");
        const QString notice = QStringLiteral("Settings could not be saved on this device.");
        // Runs before the app first starts. A failing QVERIFY in here returns from the lambda
        // only, not from the test.
        LoginScreen s([&] {
            const QString path = Storage::settingsFile();
            if (folder) {
                // A folder at the path of the settings file keeps the store from opening it as a
                // file.
                QVERIFY(QDir().mkpath(path));
                return;
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // This entry makes the start count as a later one, so no defaults are written and the
            // notice does not appear until the login stores its values.
            file.write("firsTimeStart=false\n");
            file.close();
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
        });
        QCOMPARE(s.h.screen(), LOGIN_STATE);
        // A first start writes its defaults: already then the store fails.
        QCOMPARE(s.h.shows(notice), folder);

        s.fill(QStringLiteral("4712345678"), QStringLiteral("1234"));
        QVERIFY(s.tapLogin());
        QVERIFY(s.waitForSuccess());
        QCOMPARE(s.h.screen(), MAIN_MENU_STATE);
        QVERIFY(s.h.shows(notice));
        // A login writes several settings, yet the notice must stand on the screen only once.
        QCOMPARE(s.h.texts().count(notice), 1);
        s.h.snap(QStringLiteral("settings-not-saved"));

        s.portal->clearRequests();
        s.h.open(PLAYER_DOWNLOAD_STATE);
        QVERIFY(s.h.waitFor([&] { return !s.portal->requests().isEmpty(); }));
        // The store could not keep the number, so the message can name the user only from what the
        // running app remembers.
        QCOMPARE(s.portal->requests().first().fields.value(1), QStringLiteral("4712345678"));
        // Gives the owner write permission again, undoing what the setup took away.
        QVERIFY(QFile::setPermissions(Storage::settingsFile(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    void nextStartFollowsTheLastLogin() {
        LoginScreen s;
        s.fill(QStringLiteral("4712345678"), QStringLiteral("0000"));
        QVERIFY(s.tapLogin());
        QVERIFY(s.waitForFailure());
        // The refusal left an empty user name, and with that the next start must show the login.
        s.h.start();
        QCOMPARE(s.h.screen(), LOGIN_STATE);

        s.fill(QStringLiteral("4712345678"), QStringLiteral("1234"));
        // The restart has replaced the root, so a new spy is needed for waitForSuccess() to see
        // the request.
        s.requested = std::make_unique<QSignalSpy>(s.h.root(), &StateMachine::stateRequested);
        QVERIFY(s.tapLogin());
        QVERIFY(s.waitForSuccess());
        // Emptied just before the start, so that a line about a screen without a code can only
        // come from this start.
        s.h.clearLog();
        s.h.start();
        QVERIFY(s.h.screen() != LOGIN_STATE);
        QVERIFY(s.h.screen() == MAIN_MENU_STATE ||
                s.h.log().contains(QStringLiteral("No screen has the code 0")));
    }
};

// Supplies main() and runs the test class. The include below it is needed because a class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
