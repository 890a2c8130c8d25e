#pragma once

#include "panels/ViewServices.h"
#include "workbench/Panel.h"

#include <QString>
#include <QWidget>

#include <vector>

class FittingLabel;
class PressButton;
class Switch;

// The settings page: sound switches, shortcuts to other panels, tips and the version line.
// The switches are the workbench's feedback switches and follow them when they change
// elsewhere; the page itself stores nothing.
class SettingsPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 15;
    static constexpr int kCardPadding = 19;
    static constexpr double kCardRadius = 20;
    static constexpr double kCardOpacity = 0.6;
    static constexpr int kSoundSpacing = 16;
    static constexpr int kShortcutHeight = 57;
    static constexpr int kTipSpacing = 8;
    static constexpr double kTipLineSpacing = 4;

    explicit SettingsPanel(const ViewServices& services, QWidget* parent = nullptr);

    // A shortcut row's action: the sheet shows that panel; no cue plays.
    void openPanel(Panel panel);

    // "다락별  <version> (<build>)".
    [[nodiscard]] static QString versionText(const QString& version, const QString& build);
    // The line for this build's version and build number.
    [[nodiscard]] static QString versionText();

    // The shortcut rows shown now, in order.
    [[nodiscard]] std::vector<PressButton*> shownShortcuts() const;

private:
    void refresh();

    ViewServices m_services;
    Switch* m_sound = nullptr;
    Switch* m_music = nullptr;
    QWidget* m_musicRow = nullptr;
    std::vector<PressButton*> m_shortcuts;
    PressButton* m_report = nullptr;
    QWidget* m_reportDivider = nullptr;
    FittingLabel* m_version = nullptr;
};
