#pragma once

#include "kit/TypeScale.h"
#include "panels/ViewServices.h"
#include "studio/Layout.h"
#include "workbench/Panel.h"

#include <QWidget>

class QHBoxLayout;
class RoundControl;
class StarCandyChip;

// The game screen's top band: the desk button (the current desk's name, which opens the
// desk collection), the star-candy chip, the sound switch and the settings button. Its
// spacing, padding and control sizes follow the screen's height class.
class Header final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCompactSpacing = 5;
    static constexpr double kSpacing = 7;
    static constexpr double kCompactPadding = 14;
    static constexpr double kPadding = 20;
    static constexpr double kCompactControl = 37;
    static constexpr double kControl = 42;
    static constexpr double kCompactTitle = 22;
    static constexpr double kTitle = Type::display.size;
    static constexpr double kTitleMinimumScale = 0.64;
    // The flexible space between the desk button and the controls never gets narrower.
    static constexpr int kLeastGap = 2;

    explicit Header(const ViewServices& services, QWidget* parent = nullptr);

    // The game screen's metrics: spacing, padding, control and title sizes by height.
    void setLayoutMetrics(const Layout& layout);
    [[nodiscard]] const Layout& layoutMetrics() const { return m_layout; }

    // Flips every sound on or off; the switch remembers itself.
    void toggleSound();
    // The cue "select", then the panel.
    void openPanel(Panel panel);

private:
    void followSound();
    void followDesk();

    ViewServices m_services;
    Layout m_layout{QSizeF()};
    QHBoxLayout* m_row;
    QWidget* m_deskButton;
    StarCandyChip* m_chip;
    RoundControl* m_sound;
    RoundControl* m_settings;
};
