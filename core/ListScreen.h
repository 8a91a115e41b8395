#pragma once

#include "core/Chrome.h"
#include "core/Screen.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace Stage {
class Button;
}
namespace Toolkit {
class IconList;
}

// The skeleton of a list screen: its frame (background, title bar with its buttons, main
// menu bar), an icon list between the bars filled from one statement, a selection bar
// over the menu bar while a row is chosen, and the screen built afresh after a change.
//
// A screen derives from it, builds its frame and issues its list in init(), and keeps
// its own handler names (listCourses, onDeletePlayer, ...) as small calls of these:
//
//   void Courses::init() {
//       buildSelectionFrame("Courses", Chrome::Section::Courses, {"Add", [this] { ... }});
//       listCourses();
//   }
//   void Courses::listCourses() { listRows(SELECT_SQL, {.icon = ..., .label = column("name")}); }
//   void Courses::list_changeHandler(int, const QString& text) {
//       showSelectionBar({"Start Round", ...}, {"Delete", ...}, 36);
//       state->currentCourseName = text;
//   }
class ListScreen : public Screen {
    Q_OBJECT
public:
    using RowText = std::function<QString(const QVariantMap& row)>;

    struct Frame {
        QString title = {};
        double background = 0;
        Chrome::Section section = Chrome::Section::None; // the main menu bar's own section
        Chrome::BarButton left = {}; // the left title-bar button; no label: none
        // The left button ("Back") is built hidden and shown from the first selection on.
        bool leftOnSelection = false;
        Chrome::BarButton right = {}; // the right title-bar button ("New", "Add"); no label: none
    };
    struct Rows {
        QString icon = {};             // the atlas picture of every row
        Chrome::ListOptions list = {}; // place, scale, size, selection
        RowText label = {};            // the row's text
        RowText key = {};              // what keyAt() gives for the row; none: the label
        QString failureLog = {};       // logged when the list statement fails; empty: nothing
    };

    // A row's column as text.
    static RowText column(const QString& name);

protected:
    explicit ListScreen(StateMachine* state, int ownCode);

    void buildFrame(const Frame& frame);
    // The frame of the lists with a selection bar (rounds, courses, players): the menu
    // picture, the title, "Back" from the first selection on (onBack), the right button
    // and the main menu bar with the screen's section orange.
    void buildSelectionFrame(const QString& title, Chrome::Section section,
                             const Chrome::BarButton& right);
    // Gives the list an empty collection and issues the list statement (Drop), with its
    // bound values: with rows, resultHandler fills the list and shows it; without,
    // nothing is shown.
    void listRows(const QString& sql, Rows rows, const QVariantList& params = {});
    virtual void resultHandler(const SqlResult& result);
    // A failed list statement leaves the screen without a list; the rest still acts.
    virtual void errorHandler(const Failure& failure);
    // Every change of the selected row.
    virtual void list_changeHandler(int index, const QString& text) = 0;

    // On a selection: shows the hidden left button and builds a fresh selection bar
    // (the earlier one goes out of sight).
    void showSelectionBar(const Chrome::BarButton& left, const Chrome::BarButton& right,
                          int fontSize = 42);
    void showSelectionBar(const Chrome::BarButton& left, const Chrome::BarButton& middle,
                          const Chrome::BarButton& right);

    // Silences the main menu bar once a selection bar lies over it: no label of it shows,
    // and no tap reaches it, through the gaps between the bar's buttons.
    void silenceMenuBar();

    // "Back" of a list with a selection: the bar stops acting and the screen is built
    // afresh with nothing chosen.
    void onBack();
    // Builds this screen afresh: the list is read again (after a delete, for instance).
    void relist();

    Toolkit::IconList* list() const { return m_list; }
    QString keyAt(int row) const { return m_keys.value(row); }
    Stage::Button* rightButton() const { return m_right; }
    const Chrome::SelectionBar& selectionBar() const { return m_bar; }

private:
    void showList(const QStringList& labels);
    void showLeft();

    const int m_ownCode;
    Rows m_rows;
    QStringList m_keys; // by row index
    bool m_leftOnSelection = false;
    Stage::Button* m_left = nullptr;
    Stage::Button* m_right = nullptr;
    QList<Stage::Button*> m_menu;
    Toolkit::IconList* m_list = nullptr;
    Chrome::SelectionBar m_bar;
};
