#pragma once

#include "platform/Picture.h"
#include "rules/TypedText.h"

#include <QCheckBox>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QTabBar>
#include <vector>

class QPropertyAnimation;

// The UI toolkit: Qt widgets placed on the stage, all styled by one dark theme.
namespace Toolkit {

// Applies the dark theme to the whole application, once.
void applyTheme();

// Puts a widget on the stage under a parent item, at a position in stage points and
// drawn at a scale. The proxy owns the widget.
QGraphicsProxyWidget* place(QWidget* widget, QGraphicsItem* parent, QPointF position,
                            qreal scale = 1);

struct IconListItem {
    QString text;
    Picture icon;
};

// A scrolling list of rows, each a label beside an icon, 10 points apart. It scrolls as a
// finger or the mouse drags it; a tap chooses a row. Rows and icons are sized in the list's
// own points; the icons are drawn from renderings at the scale the list is shown at, made
// again when it changes.
class IconList : public QListWidget {
    Q_OBJECT
public:
    // It scrolls as a finger or the mouse drags it; a tap chooses a row.
    explicit IconList(bool multipleSelection = false, QWidget* parent = nullptr);
    void setItems(const QList<IconListItem>& items);
    // Changes one row's icon (the room for icons stays as set by setItems()).
    void setIcon(int row, const Picture& icon);
    QList<int> selectedRows() const; // ascending
    QString rowText(int row) const;
    // Draws a row's icon into `box`, in the list's points.
    void paintIcon(QPainter* painter, int row, const QRectF& box);

signals:
    // The row whose selection changed, and its label.
    void changed(int index, const QString& text);

private:
    void onSelectionChanged();
    int iconIndex(const Picture& icon);
    QList<int> m_lastSelection;
    // Each picture once, drawn by one drawing: rows refer to it by index.
    std::vector<PictureDrawing> m_icons;
};

// Tabs of equal width side by side across the bar's width, with no gap between them,
// whatever their labels: a label too long for its tab is cut short with an ellipsis, and
// the bar never scrolls. The bar is as high as the themed tabs. A tab is chosen by a tap:
// on release over the tab it was pressed on, unless the press travelled as a swipe.
class TabBar : public QTabBar {
    Q_OBJECT
public:
    TabBar(const QStringList& labels, int width, QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_pressedTab = -1; // none while no tap is under way
    QPointF m_pressedAt;
};

// A single-line text input. Characters listed in `refused` cannot be typed or pasted, nor
// can the text become one of the refused values. Typing and pasting stop at `limit` UTF-16
// units, always between whole characters (QLineEdit's own maximum length may split a
// surrogate pair, so it is not used). Text set by the program is kept as given.
class TextInput : public QLineEdit {
    Q_OBJECT
public:
    // Field: on a field picture of the form, text inset 10 points; Boxed: a white box of its
    // own with a grey rim, for a light background.
    enum class Look { Field, Boxed };
    // Made at its font size: each later change of size lays its text out again.
    explicit TextInput(int limit = 32767, int fontSize = 28, QWidget* parent = nullptr);
    void setLook(Look look, int fontSize);
    void setMasked(bool masked);
    void setRefusedCharacters(const QString& refused);
    void setRefusedValues(const QStringList& refused);
    int limit() const { return static_cast<int>(m_policy.limit); }
    void setLimit(int limit) { m_policy.limit = limit; }

private:
    void onEdited(const QString& text);
    void setFontSize(int pixels);

    TypedText::Policy m_policy;
    QString m_kept;     // the text as last changed
    QString m_previous; // the text before that
};

class Stepper : public QSpinBox {
    Q_OBJECT
public:
    // ButtonsAtTheSides: "-" left and "+" right, each a full-height touch target, without
    // arrows (the screen draws the signs), the value centred between them.
    enum class Look { Plain, ButtonsAtTheSides };
    Stepper(int minimum, int maximum, int step, Look look = Look::Plain, QWidget* parent = nullptr);
    // Steps without leaving the value selected (as Qt's spin box does for typing over).
    void stepBy(int steps) override;
};

// An on/off switch. Wide: a longer track whose knob leaves room for a word on it.
class Toggle : public QCheckBox {
    Q_OBJECT
public:
    enum class Look { Plain, Wide };
    explicit Toggle(Look look = Look::Plain, QWidget* parent = nullptr);
};

// A row of light cards on a picture, scrolled sideways as a finger or the mouse drags it.
class CardList : public QListWidget {
    Q_OBJECT
public:
    explicit CardList(QWidget* parent = nullptr);
};

class Slider : public QSlider {
    Q_OBJECT
public:
    Slider(int minimum, int maximum, QWidget* parent = nullptr);
};

// A progress bar whose value sweeps from empty to full every period while busy.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    void startSweep(int periodMs = 5000);
    void stopSweep();
    bool isSweeping() const;

private:
    QPropertyAnimation* m_sweep = nullptr;
};

} // namespace Toolkit
