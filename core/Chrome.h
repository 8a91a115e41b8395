#pragma once

#include "platform/Display.h"
#include "platform/Toolkit.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Screen;

// The frame that every screen builds in its init: background, title bar and its
// buttons, menu bar, icon list, selection bar, choice buttons, text inputs and help
// button. Each builder adds to the screen's layer, so later ones lie on top.
//
// Tap handlers made here follow one habit: the button first stops listening, then the
// action runs. So a navigation acts once per screen, and a delete acts once per bar.
namespace Chrome {

enum class Section { None, Rounds, Courses, Players, Settings, Info };

// Characters that split the app's text records and portal messages; typed text may
// not carry them.
inline const QString SEPARATORS = QStringLiteral("^;{\u00A7|");

// What a screen's outcome line shows when a portal request got no usable answer (time-out,
// no connection, an error status).
inline const QString NO_ANSWER_TEXT =
    QStringLiteral("No answer from the portal. Please try again.");

// Heights of the bars, from the atlas pictures.
inline constexpr qreal TITLE_BAR_HEIGHT = 100;
inline constexpr qreal MENU_BAR_HEIGHT = 100;
inline constexpr qreal MENU_BAR_TOP = 960 - MENU_BAR_HEIGHT;

// Runs the action on every tap of the button (no stop-listening).
void onTap(Stage::Button* button, QObject* context, std::function<void()> action);
// Runs the action once: the button stops listening first.
void onTapOnce(Stage::Button* button, QObject* context, std::function<void()> action);

Stage::Image* background(Screen* screen, double code);

Stage::Button* titleBar(Screen* screen, const QString& title, bool bold = false);
// Title-bar buttons; a null action makes an inert button. They act once.
Stage::Button* leftTitleButton(Screen* screen, const QString& label, std::function<void()> action);
Stage::Button* rightTitleButton(Screen* screen, const QString& label, std::function<void()> action);

// The five buttons of the main menu bar; the own section orange. Each opens its
// section's first screen once.
QList<Stage::Button*> mainMenuBar(Screen* screen, Section own);

// A button of the selection bar (or a title-bar button of a list frame): its label and
// what it does (once). In a selection bar, one without a label is an inert piece of the
// bar, so the bar still covers the menu bar there.
struct BarButton {
    QString label;
    std::function<void()> action;
};

// The selection bar of a list screen: every show() builds a fresh bar over the
// earlier one, which goes out of sight, so only the latest selection's buttons act.
class SelectionBar {
public:
    void show(Screen* screen, const BarButton& left, const BarButton& right, int fontSize = 42);
    void show(Screen* screen, const BarButton& left, const BarButton& middle,
              const BarButton& right);
    const QList<Stage::Button*>& buttons() const { return m_buttons; }

private:
    void replace(QList<Stage::Button*> fresh);
    QList<Stage::Button*> m_buttons;
};

// The large centred choice button with a black label.
inline constexpr qreal CHOICE_PAIR_FIRST_Y = 350;
inline constexpr qreal CHOICE_PAIR_SECOND_Y = 460;
qreal choiceFootY(); // a single button 120 points above the foot
Stage::Button* choiceButton(Screen* screen, const QString& label, qreal y,
                            std::function<void()> action);

// The help button: leaves the topic code in currentState and opens Help.
Stage::Button* helpButton(Screen* screen, QPointF position, int topicCode);

// Where an icon list stands and how it is drawn.
struct ListOptions {
    qreal scale = 1;              // drawn at this scale on both axes
    qreal top = TITLE_BAR_HEIGHT; // just under the title bar
    qreal height = 0;             // stage points covered; 0: down to the top of the menu bar
    qreal width = 640;            // in the list's own units (narrow lists: less)
    bool multiple = false;        // several rows may be selected
};
Toolkit::IconList* iconList(Screen* screen, const QList<Toolkit::IconListItem>& items,
                            const ListOptions& options = {});
// One row per label, each with the same atlas picture.
QList<Toolkit::IconListItem> iconRows(const QStringList& labels, const QString& icon);

// A one-line text input in the app's form style: black Verdana on the grey field
// picture, with an optional caption (beside it on the right, or above it).
struct Input {
    Toolkit::TextInput* input = nullptr;
    QGraphicsProxyWidget* proxy = nullptr;
    Stage::NineSlice* field = nullptr;
    Stage::TextField* caption = nullptr;
};
enum class CaptionPlace { Beside, Above, None };
// Stored: the text goes into a table or a framed message, so the separators cannot be
// typed and the text cannot be the restore reply's frame. AsTyped: a text that is only
// sent form-encoded (an address to invite) takes whatever is typed.
enum class InputText { Stored, AsTyped };
Input textInput(Screen* screen, QPointF position, QSizeF size, int fontSize, int maxLength,
                const QString& caption = QString(), CaptionPlace place = CaptionPlace::Beside,
                InputText kind = InputText::Stored);

// A text drawn by the screen itself.
Stage::TextField* text(Screen* screen, const QString& content, QPointF position, int size,
                       unsigned color = 0x000000);

// A text drawn in a box, aligned in it (centred by default).
Stage::TextField* textIn(Screen* screen, const QString& content, const QRectF& box, int size,
                         unsigned color = 0x000000, Qt::Alignment alignment = Qt::AlignCenter);
// A line of text centred across the stage.
Stage::TextField* centredLine(Screen* screen, const QString& content, qreal y, int size,
                              qreal height, unsigned color = 0x000000);

// The bar shown while a portal reply is awaited; it sweeps every 5 seconds.
Toolkit::ProgressBar* progressBar(Screen* screen, QPointF position, qreal width);

} // namespace Chrome
