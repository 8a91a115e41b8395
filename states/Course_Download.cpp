#include "states/Course_Download.h"

#include "core/Assets.h"
#include "core/GameConstants.h"
#include "core/StateMachine.h"
#include "core/UserSettings.h"
#include "platform/Log.h"
#include "rules/CourseFetch.h"
#include "rules/CourseLoader.h"
#include "rules/PortalMessage.h"

#include <QGraphicsProxyWidget>

using namespace GameConstants;

namespace {

constexpr qreal FORM_LEFT = 10;
constexpr QSizeF INPUT_SIZE(400, 80);
constexpr int INPUT_FONT_SIZE = 42;
constexpr int INPUT_MAX_LENGTH = 20;
constexpr int CAPTION_SIZE = 32;
constexpr qreal NAME_CAPTION_Y = 112;
constexpr qreal NAME_INPUT_Y = 160;
constexpr qreal COUNTRY_CAPTION_Y = 262;
constexpr qreal COUNTRY_INPUT_Y = 310;
constexpr qreal SEARCH_X = FORM_LEFT + 400 + 10;
constexpr qreal PROGRESS_Y = 420;
constexpr qreal MESSAGE_Y = 444;

} // namespace

Course_Download::Course_Download(StateMachine* state) : Screen(state) {}

void Course_Download::init() {
    Chrome::background(this, 99);
    Chrome::titleBar(this, QStringLiteral("Download Course"));
    Chrome::leftTitleButton(this, QStringLiteral("Back"),
                            [this] { state->changeState(COURSES_STATE); });
    Chrome::mainMenuBar(this, Chrome::Section::Courses);

    auto* nameCaption = Chrome::text(this, QStringLiteral("Enter Course name / first letters"),
                                     QPointF(FORM_LEFT, NAME_CAPTION_Y), CAPTION_SIZE);
    m_name = Chrome::textInput(this, QPointF(FORM_LEFT, NAME_INPUT_Y), INPUT_SIZE, INPUT_FONT_SIZE,
                               INPUT_MAX_LENGTH, QString(), Chrome::CaptionPlace::None);
    Stage::Button* searchName = searchButton(QPointF(SEARCH_X, NAME_INPUT_Y), 24);
    Chrome::onTap(searchName, this, [this] { onSearchCourse(); });

    auto* countryCaption = Chrome::text(this, QStringLiteral("Enter Country / first letters"),
                                        QPointF(FORM_LEFT, COUNTRY_CAPTION_Y), CAPTION_SIZE);
    m_country =
        Chrome::textInput(this, QPointF(FORM_LEFT, COUNTRY_INPUT_Y), INPUT_SIZE, INPUT_FONT_SIZE,
                          INPUT_MAX_LENGTH, QString(), Chrome::CaptionPlace::None);
    Stage::Button* searchCountry = searchButton(QPointF(SEARCH_X, COUNTRY_INPUT_Y), 26);
    Chrome::onTap(searchCountry, this, [this] { onSearchCountry(); });

    // The message line comes on screen with the first reply.
    m_message = Chrome::text(this, QString(), QPointF(0, MESSAGE_Y), 24);
    m_message->setBox(STAGE_WIDTH, 40);
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_message->setVisible(false);

    m_form = {nameCaption,     m_name.field,    m_name.proxy,  searchName, countryCaption,
              m_country.field, m_country.proxy, searchCountry, m_message};
}

Stage::Button* Course_Download::searchButton(QPointF position, int labelSize) {
    auto* button = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_orange")),
                                     QStringLiteral("Search"), labelSize, BLACK_COLOR, layer());
    button->setPos(position);
    return button;
}

void Course_Download::onSearchCourse() {
    LoadCoursesFromServer(SEARCH_BY_NAME);
}

void Course_Download::onSearchCountry() {
    LoadCoursesFromServer(SEARCH_BY_COUNTRY);
}

void Course_Download::LoadCoursesFromServer(int searchType) {
    m_message->setText(QStringLiteral("Searching"));
    const QString typed = (searchType == SEARCH_BY_NAME ? m_name.input : m_country.input)->text();
    if (typed.isEmpty()) return;
    const QString user = UserSettings::loggedInUser();
    const QString message = searchType == SEARCH_BY_NAME
                                ? PortalMessage::courseSearchByName(user, typed)
                                : PortalMessage::courseSearchByCountry(user, typed);
    // A search still pending is dropped: only this reply is read.
    portal(message, [this](const QString& reply) { onCoursesLoadedComplete(reply); },
           {.onFailure = [this](const Failure& failure) { onCoursesLoadedFailed(failure); }});
    showProgress();
}

void Course_Download::showProgress() {
    // One bar serves every search: a new search starts it again from empty, which looks
    // the same as a fresh bar over the old one and leaves no hidden bar sweeping.
    if (!m_progress) {
        m_progress = Chrome::progressBar(this, QPointF(FORM_LEFT + 10, PROGRESS_Y),
                                         STAGE_WIDTH - 2 * (FORM_LEFT + 10));
        m_form.append(m_progress->graphicsProxyWidget());
    }
    m_progress->stopSweep();
    m_progress->setValue(m_progress->minimum());
    m_progress->startSweep(5000);
}

void Course_Download::onCoursesLoadedComplete(const QString& reply) {
    if (m_progress) m_progress->stopSweep();
    m_message->setVisible(true);
    if (CourseList) CourseList->setItems({});

    const PortalMessage::DirectoryList directory = PortalMessage::readDirectoryList(reply);
    if (!directory.readable) return;
    if (!directory.found) {
        m_message->setText(QStringLiteral("No Courses Found"));
        return;
    }
    if (directory.dropped > 0)
        qCDebug(lcPortal).noquote() << "Course search: the reply lists" << directory.dropped
                                    << "more courses than can be shown; they are left out";
    // The 760 points between the title bar and the menu bar, neither bar's edge hidden.
    CourseList = Chrome::iconList(
        this, Chrome::iconRows(directory.entries, QStringLiteral("golfball_32x32")),
        {.scale = 1.2});
    // The list covers the whole form; nothing under it can be reached any more.
    for (QGraphicsItem* item : m_form)
        item->setVisible(false);
    connect(CourseList, &Toolkit::IconList::changed, this,
            [this](int, const QString& label) { list_changeHandler(label); });
}

// The search has ended without an answer to read: the form is usable again.
void Course_Download::onCoursesLoadedFailed(const Failure&) {
    if (m_progress) m_progress->stopSweep();
    m_message->setText(Chrome::NO_ANSWER_TEXT);
    m_message->setVisible(true);
}

// The fetch and its storing go on after this screen has given way to the course list.
void Course_Download::list_changeHandler(const QString& label) {
    if (m_fetchSent) return;
    m_fetchSent = true;
    portal(CourseFetch::message(label, UserSettings::loggedInUser()),
           [this](const QString& reply) { onDownloadCourseComplete(reply); },
           {.onFailure =
                [this](const Failure& failure) {
                    qCDebug(lcPortal).noquote() << "Course download failed:" << failure.message;
                    notStored(Chrome::NO_ANSWER_TEXT);
                },
            .afterLeaving = AfterLeaving::Run});
    state->changeState(COURSES_STATE);
}

void Course_Download::onDownloadCourseComplete(const QString& reply) {
    const std::optional<CourseFetch::Course> course = CourseFetch::read(reply);
    if (!course) {
        qCDebug(lcPortal).noquote() << "Course download: the reply holds no course record";
        notStored(NOT_DOWNLOADED_TEXT);
        return;
    }
    // A reply that ended early (a connection closed without a length) reads like a whole
    // one; only a course the loader reads whole is kept, or the round would get half a
    // course.
    if (!CourseLoader::readsWhole(course->data)) {
        qCDebug(lcPortal).noquote()
            << "Course download failed: the course" << course->name << "arrived cut short";
        notStored(NOT_DOWNLOADED_TEXT);
        return;
    }
    statement(CourseFetch::STORE_SQL, {course->name, course->data},
              [this](const SqlResult&) { insertResult(); },
              {.onFailure = [this](const Failure& failure) { insertError(failure); },
               .afterLeaving = AfterLeaving::Run});
}

// The course list shows the new course: the list this screen opened, or one the user
// has built again since. A user who has gone elsewhere stays there.
void Course_Download::insertResult() {
    openIfStillShown(COURSES_STATE, Relist::IfTargetShown);
}

void Course_Download::insertError(const Failure& failure) {
    qCDebug(lcSql).noquote() << "Error message:" << failure.message;
    qCDebug(lcSql).noquote() << "Details:" << failure.details;
    notStored(NOT_STORED_TEXT);
}

// The user waits on the course list for the tapped course: that list, when it is still
// the screen shown, is built again with the reason on a line of its own. A user who has
// gone elsewhere is not called back; the log keeps the reason.
void Course_Download::notStored(const QString& notice) {
    state->courseDownloadNotice = notice;
    openIfStillShown(COURSES_STATE, Relist::IfTargetShown);
    state->courseDownloadNotice.clear();
}
