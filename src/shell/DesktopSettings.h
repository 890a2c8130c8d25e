#pragma once

#include <QWidget>

#include <array>

class DesktopController;
class QAbstractButton;
class QCheckBox;

// The mini desk settings form: its size, the bottom bar, animation and click-through, with
// a note on how to get back from click-through. Every control is bound to the controller's
// fields, so a change made here or in the mini desk's menus shows in both at once.
class DesktopSettings final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPadding = 22;
    static constexpr int kWidth = 400;

    explicit DesktopSettings(DesktopController& desktop, QWidget* parent = nullptr);

private:
    // Shows the controller's fields as they are now.
    void refresh();

    DesktopController& m_desktop;
    std::array<QAbstractButton*, 3> m_sizes{};
    QCheckBox* m_controlsHidden = nullptr;
    QCheckBox* m_animate = nullptr;
    QCheckBox* m_passClicks = nullptr;
};
