#pragma once

#include "core/Chrome.h"
#include "core/Screen.h"

#include <QList>

class QGraphicsItem;
namespace Stage {
class Button;
class TextField;
} // namespace Stage
namespace Toolkit {
class IconList;
class ProgressBar;
} // namespace Toolkit

// Searches the portal's courses by the first letters of a name or a country, lists the
// labels found, and fetches the tapped course into the course table. The fetch goes on
// after the screen has given way to the course list.
class Course_Download : public Screen {
    Q_OBJECT
public:
    explicit Course_Download(StateMachine* state);
    void init() override;

    static constexpr int SEARCH_BY_NAME = 1;
    static constexpr int SEARCH_BY_COUNTRY = 2;

    // The course list's line when a tapped course was not stored.
    static inline const QString NOT_DOWNLOADED_TEXT =
        QStringLiteral("The course could not be downloaded. Please try again.");
    static inline const QString NOT_STORED_TEXT =
        QStringLiteral("The course could not be stored. Please try again.");

private:
    void onSearchCourse();
    void onSearchCountry();
    void LoadCoursesFromServer(int searchType);
    void onCoursesLoadedComplete(const QString& reply);
    void onCoursesLoadedFailed(const Failure& failure);
    void list_changeHandler(const QString& label);
    void onDownloadCourseComplete(const QString& reply);
    void insertResult();
    void insertError(const Failure& failure);
    void notStored(const QString& notice);

    Stage::Button* searchButton(QPointF position, int labelSize);
    void showProgress();

    Chrome::Input m_name;
    Chrome::Input m_country;
    QList<QGraphicsItem*> m_form; // what the results list covers
    Toolkit::ProgressBar* m_progress = nullptr;
    Stage::TextField* m_message = nullptr;
    Toolkit::IconList* CourseList = nullptr;
    bool m_fetchSent = false;
};
