#pragma once

#include "kit/CardShadow.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class ActionButton;
class FrameClock;
class QLineEdit;
class WrappedLabel;

struct AlertButton {
    enum class Role { normal, cancel, destructive };
    QString title;
    Role role = Role::normal;
    std::function<void()> action;
    bool isDefault = false;
};

struct AlertSpec {
    QString title;
    QString message;
    std::vector<AlertButton> buttons;
    bool hasField = false;
    QString fieldText;
    QString fieldPlaceholder;
};

// An alert card in the studio's look: the title and message in ink on cream, an optional
// text field, and its buttons (tangerine for the default one, red for a destructive one,
// sand for the rest). Pressing a button hides the alert, runs the button's action and
// deletes the alert afterwards, so the action may still read fieldText(). Esc presses the
// cancel button, Return the default one: the one marked, else the first plain button, else
// the only button. It never runs an event loop of its own; the OverlayHost shows it above
// everything else.
class Alert final : public QWidget {
    Q_OBJECT
public:
    // The card's width at most; the height follows from the text.
    static constexpr int kWidth = 300;
    static constexpr double kCornerRadius = 22;
    static constexpr double kButtonHeight = 44;

    explicit Alert(AlertSpec spec, FrameClock* frames = nullptr, QWidget* parent = nullptr);
    ~Alert() override;

    [[nodiscard]] const AlertSpec& spec() const { return m_spec; }
    [[nodiscard]] QString title() const { return m_spec.title; }
    // The field's text, with the input method's pending text committed first.
    [[nodiscard]] QString fieldText() const;
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] ActionButton* button(const QString& title) const;
    // True once a button was pressed: the alert is gone for the user.
    [[nodiscard]] bool isFinished() const { return m_done; }

    // Presses the button with this title as a click would; false if there is none or the
    // alert was already answered.
    bool press(const QString& title);
    // Presses the cancel button (Esc) or the default one (Return); false if there is none.
    // The default is the marked one, else the first plain button, else the only one.
    bool pressCancel();
    bool pressDefault();

    // The card within the widget, which leaves room around it for the shadow.
    [[nodiscard]] QRectF cardRect() const;
    // The widget's size for a card of at most this width.
    [[nodiscard]] QSize sizeFor(int availableWidth) const;

signals:
    // After a button was pressed, before its action runs.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Esc or Return, pressed anywhere in the alert; true when it was taken.
    bool takeKey(const QKeyEvent& key);
    void pressIndex(std::size_t index);
    void commitPending() const;
    [[nodiscard]] int defaultIndex() const;

    AlertSpec m_spec;
    QLineEdit* m_field = nullptr;
    WrappedLabel* m_title = nullptr;
    WrappedLabel* m_message = nullptr;
    std::vector<ActionButton*> m_buttons;
    mutable QString m_preedit;
    CardShadow m_shadow;
    bool m_done = false;
};
