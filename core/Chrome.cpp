/*
 * Builds the shared parts of a screen as items on screen->layer() and returns raw pointers, so
 * that the caller can adjust them or connect more to them. Pictures come from the atlas and
 * several positions are worked out from their sizes, so Assets::init() must have run first. Taps
 * go through onTapOnce(), and the ones that navigate end in the screen's StateMachine by way of
 * changeState(). List screens use SelectionBar on top of this to swap one set of bottom buttons
 * for another.
 */
#include "core/Chrome.h"

#include "core/Assets.h"
#include "core/Background.h"
#include "core/GameConstants.h"
#include "core/Screen.h"
#include "core/StateMachine.h"

using namespace GameConstants;

namespace Chrome {

// The connection ends when the context is destroyed, so an action that captures the context is not
// called after it has gone. An empty action is accepted and the tap then does nothing.
void onTap(Stage::Button* button, QObject* context, std::function<void()> action) {
    QObject::connect(button, &Stage::Button::triggered, context, [action = std::move(action)] {
        if (action) action();
    });
}

// The lambda may hold the bare button pointer because the button is the sender: the connection
// cannot outlive it. Nothing here makes the button listen again, so a caller that wants a second
// tap must use onTap().
void onTapOnce(Stage::Button* button, QObject* context, std::function<void()> action) {
    QObject::connect(button, &Stage::Button::triggered, context,
                     [button, action = std::move(action)] {
                         // This comes before the action, which may open another screen; the button
                         // is not touched once the action has run.
                         button->stopListening();
                         if (action) action();
                     });
}

Stage::Image* background(Screen* screen, double code) {
    return new Background(code, screen->layer());
}

Stage::Button* titleBar(Screen* screen, const QString& title, bool bold) {
    auto* bar = new Stage::Button(Assets::tarvik.get(QStringLiteral("top_bar_black")), title,
                                  PAGE_TITLE_FONT_SIZE, WHITE_COLOR, screen->layer());
    bar->setBold(bold);
    bar->stopListening();
    return bar;
}

// Common part of the left and right title buttons. It leaves the position to them, since the right
// one can only be placed once the finished button's width is known.
static Stage::Button* titleButton(Screen* screen, const QString& label,
                                  std::function<void()> action) {
    auto* button = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_top_bar_black")), label,
                                     24, WHITE_COLOR, screen->layer());
    button->setFitsLabel(true);
    if (action)
        onTapOnce(button, screen, std::move(action));
    else
        button->stopListening();
    return button;
}

Stage::Button* leftTitleButton(Screen* screen, const QString& label, std::function<void()> action) {
    auto* button = titleButton(screen, label, std::move(action));
    button->setPos(0, 0);
    return button;
}

Stage::Button* rightTitleButton(Screen* screen, const QString& label,
                                std::function<void()> action) {
    auto* button = titleButton(screen, label, std::move(action));
    // Measured from the button itself, so its right edge meets the edge of the stage.
    button->setPos(STAGE_WIDTH - button->width(), 0);
    return button;
}

// The buttons stand side by side from x = 0, each starting where the one before ends, with their
// feet on the stage's lower edge. The own section differs only in colour: tapping it still calls
// changeState() with its code. Section::None matches no entry, so no label is highlighted. A tap
// silences just the tapped button, not its neighbours.
QList<Stage::Button*> mainMenuBar(Screen* screen, Section own) {
    struct Entry {
        const char* label;
        int code;
        Section section;
    };
    static const Entry entries[] = {{"Rounds", MAIN_MENU_STATE, Section::Rounds},
                                    {"Courses", COURSES_STATE, Section::Courses},
                                    {"Players", PLAYERS_STATE, Section::Players},
                                    {"Settings", SETTINGS_STATE, Section::Settings},
                                    {"Info", INFO_STATE, Section::Info}};
    QList<Stage::Button*> buttons;
    qreal x = 0;
    StateMachine* root = screen->stateMachine();
    for (const Entry& e : entries) {
        auto* button = new Stage::Button(
            Assets::tarvik.get(QStringLiteral("btn_menu_up_black")), QString::fromLatin1(e.label),
            MENU_FONT_SIZE, e.section == own ? SELECTED_MENU_BUTTON_COLOR : MENU_BUTTON_COLOR,
            screen->layer());
        button->setPos(x, STAGE_HEIGHT - button->height());
        x += button->width();
        const int code = e.code;
        onTapOnce(button, screen, [root, code] { root->changeState(code); });
        buttons.append(button);
    }
    return buttons;
}

// A piece without a label or without an action is still drawn, but does not listen. The action is
// copied, as the entry belongs to the caller and may be gone by the time of the tap.
static Stage::Button* barButton(Screen* screen, const char* picture, const BarButton& entry,
                                int fontSize, qreal x) {
    auto* button = new Stage::Button(Assets::tarvik.get(QString::fromLatin1(picture)), entry.label,
                                     fontSize, WHITE_COLOR, screen->layer());
    button->setPos(x, MENU_BAR_TOP);
    if (entry.label.isEmpty() || !entry.action)
        button->stopListening();
    else
        onTapOnce(button, screen, entry.action);
    return button;
}

// The two-button bar uses fixed left edges, 0 and 319, whatever the picture's width; the
// three-button one below measures its pictures.
static QList<Stage::Button*> selectionBar(Screen* screen, const BarButton& left,
                                          const BarButton& right, int fontSize) {
    return {barButton(screen, "btn_menu_320x_black", left, fontSize, 0),
            barButton(screen, "btn_menu_320x_black", right, fontSize, 319)};
}

// Leaves 2 points between the first and second buttons and 1 point at the right edge. With
// pictures 212 wide on a stage 640 wide, the buttons start at 0, 214 and 427.
static QList<Stage::Button*> selectionBar(Screen* screen, const BarButton& left,
                                          const BarButton& middle, const BarButton& right) {
    auto* first = barButton(screen, "btn_menu_212x_black", left, 36, 0);
    auto* second = barButton(screen, "btn_menu_212x_black", middle, 34, first->width() + 2);
    auto* third = barButton(screen, "btn_menu_212x_black", right, 36, 0);
    // Placed a second time because its own width is needed to align it from the right.
    third->setPos(STAGE_WIDTH - third->width() - 1, MENU_BAR_TOP);
    return {first, second, third};
}

// The fresh buttons already exist when this runs, as show() builds them for the argument. The
// earlier ones are silenced and hidden but not deleted here; the list merely drops its pointers to
// them.
void SelectionBar::replace(QList<Stage::Button*> fresh) {
    for (Stage::Button* button : m_buttons) {
        button->stopListening();
        button->setVisible(false);
    }
    m_buttons = std::move(fresh);
}

void SelectionBar::show(Screen* screen, const BarButton& left, const BarButton& right,
                        int fontSize) {
    replace(selectionBar(screen, left, right, fontSize));
}

void SelectionBar::show(Screen* screen, const BarButton& left, const BarButton& middle,
                        const BarButton& right) {
    replace(selectionBar(screen, left, middle, right));
}

// The picture's height is taken off as well, so the 120 points lie below the button's lower edge.
// On a stage 960 high, a picture 80 high gives 960 - 80 - 120 = 760.
qreal choiceFootY() {
    return STAGE_HEIGHT - Assets::tarvik.get(QStringLiteral("btn_group")).size().height() - 120;
}

// Centred across the stage by the button's own width. Without an action nothing is connected, yet
// the button keeps listening, so the caller can still attach a handler with onTap() or
// onTapOnce().
Stage::Button* choiceButton(Screen* screen, const QString& label, qreal y,
                            std::function<void()> action) {
    auto* button = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_group")), label,
                                     MENU_FONT_SIZE + 10, BLACK_COLOR, screen->layer());
    button->setPos(STAGE_WIDTH / 2.0 - button->width() / 2, y);
    if (action) onTapOnce(button, screen, std::move(action));
    return button;
}

Stage::Button* helpButton(Screen* screen, QPointF position, int topicCode) {
    auto* button = new Stage::Button(Assets::tarvik.get(QStringLiteral("btn_help")), QString(), 24,
                                     WHITE_COLOR, screen->layer());
    button->setPos(position);
    StateMachine* root = screen->stateMachine();
    onTapOnce(button, screen, [root, topicCode] {
        // Stored before the change of state, so that the topic is in place when Help opens.
        root->currentState = topicCode;
        root->changeState(HELP_STATE);
    });
    return button;
}

// The list is sized in its own units and then scaled when placed, so the height is divided by the
// scale but the width is taken as given. With the default top, the height is 860 - 100 = 760
// points; at scale 2 the list is made 380 units high, and a width of 320 covers 640 points. The
// scale must not be zero. Callers connect to the list's changes themselves.
Toolkit::IconList* iconList(Screen* screen, const QList<Toolkit::IconListItem>& items,
                            const ListOptions& options) {
    const qreal height = options.height > 0 ? options.height : MENU_BAR_TOP - options.top;
    auto* list = new Toolkit::IconList(options.multiple);
    list->setItems(items);
    list->resize(qRound(options.width), qRound(height / options.scale));
    Toolkit::place(list, screen->layer(), QPointF(0, options.top), options.scale);
    return list;
}

// The picture is looked up once for all rows, so an unknown icon name logs one warning rather than
// one per row.
QList<Toolkit::IconListItem> iconRows(const QStringList& labels, const QString& icon) {
    // A list draws its icons itself, rendered at the scale it is shown at.
    const Picture picture = Assets::tarvik.get(icon);
    QList<Toolkit::IconListItem> items;
    items.reserve(labels.size());
    for (const QString& label : labels)
        items.append({label, picture});
    return items;
}

// The grey field is created before the input, which has the same position and size and is placed
// over it. The caption pointer stays null when the text is empty or the place is None, so callers
// must test it before use.
Input textInput(Screen* screen, QPointF position, QSizeF size, int fontSize, int maxLength,
                const QString& caption, CaptionPlace place, InputText kind) {
    Input in;
    in.field = new Stage::NineSlice(Assets::tarvik.get(QStringLiteral("bg_skins_input_text_grey")),
                                    QMargins(12, 12, 12, 12), size, screen->layer());
    in.field->setPos(position);
    in.input = new Toolkit::TextInput(maxLength, fontSize);
    if (kind == InputText::Stored) {
        in.input->setRefusedCharacters(SEPARATORS);
        in.input->setRefusedValues({TypedText::RESTORE_FRAME});
    }
    in.input->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    in.input->setLook(Toolkit::TextInput::Look::Field, fontSize);
    in.input->resize(qRound(size.width()), qRound(size.height()));
    in.proxy = Toolkit::place(in.input, screen->layer(), position);
    // For a field at (20, 200) that is 300 wide, a caption beside it starts at (325, 200) and one
    // above it at (20, 160). Beside, the text is centred in a box 80 high, whatever the field's
    // height.
    if (!caption.isEmpty() && place != CaptionPlace::None) {
        in.caption = new Stage::TextField(caption, 26, BLACK_COLOR, screen->layer());
        if (place == CaptionPlace::Beside) {
            in.caption->setBox(300, 80);
            in.caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            in.caption->setPos(position.x() + size.width() + 5, position.y());
        } else {
            in.caption->setPos(position.x(), position.y() - 40);
        }
    }
    return in;
}

Stage::TextField* text(Screen* screen, const QString& content, QPointF position, int size,
                       unsigned color) {
    auto* field = new Stage::TextField(content, size, color, screen->layer());
    field->setPos(position);
    return field;
}

// The box's corner becomes the field's position and only its size goes to setBox(), so the
// alignment works within the box and not across the stage.
Stage::TextField* textIn(Screen* screen, const QString& content, const QRectF& box, int size,
                         unsigned color, Qt::Alignment alignment) {
    auto* field = text(screen, content, box.topLeft(), size, color);
    field->setBox(box.width(), box.height());
    field->setAlignment(alignment);
    return field;
}

// The box spans the full stage width, so the line stays centred whatever the length of its text.
Stage::TextField* centredLine(Screen* screen, const QString& content, qreal y, int size,
                              qreal height, unsigned color) {
    return textIn(screen, content, QRectF(0, y, STAGE_WIDTH, height), size, color,
                  Qt::AlignHCenter | Qt::AlignVCenter);
}

Toolkit::ProgressBar* progressBar(Screen* screen, QPointF position, qreal width) {
    auto* bar = new Toolkit::ProgressBar;
    // Widget sizes are whole numbers, so a width of 300.5 becomes 301.
    bar->resize(qRound(width), 12);
    Toolkit::place(bar, screen->layer(), position);
    return bar;
}

} // namespace Chrome
