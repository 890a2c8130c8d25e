#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class ActionButton;
class QLineEdit;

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
// text field, and its buttons (tangerine, red for a destructive one, sand for cancel).
// Pressing any button closes the alert, then runs the button's action. Esc presses the
// cancel button, Return the default one. It never runs an event loop of its own; the
// OverlayHost shows it above everything else in the window.
class Alert final : public QWidget {
    Q_OBJECT
public:
    explicit Alert(AlertSpec spec, QWidget* parent = nullptr);
    ~Alert() override;

    [[nodiscard]] const AlertSpec& spec() const { return m_spec; }
    [[nodiscard]] QString title() const { return m_spec.title; }
    // The field's text, with the input method's pending text committed first.
    [[nodiscard]] QString fieldText() const;
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    [[nodiscard]] ActionButton* button(const QString& title) const;

    // Presses the button with this title as a click would; false if there is none.
    bool press(const QString& title);
    // Presses the cancel button (Esc) or the default one (Return); false if there is none.
    bool pressCancel();
    bool pressDefault();

    // The card's width; the height follows from the text.
    static constexpr int kWidth = 300;

signals:
    // After a button was pressed, before its action runs.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressIndex(std::size_t index);

    AlertSpec m_spec;
    QLineEdit* m_field = nullptr;
    std::vector<ActionButton*> m_buttons;
    bool m_done = false;
};
