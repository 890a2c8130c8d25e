#pragma once

#include "scene/Sky.h"
#include "studio/InteractiveDesk.h"

#include <QWidget>

class CelebrationOverlay;
class MonitorPanel;

// The studio's content until the full game screen takes its place: the sky of the desk's
// mood, the tappable desk, the confetti over it, and the monitor panel in a sheet over both while the monitor panel is
// open.
class DeskStage final : public QWidget {
    Q_OBJECT
public:
    // The sheet's size follows the stage's, within these bounds.
    static constexpr int kSheetMargin = 16;
    static constexpr QSize kSmallestSheet{400, 520};
    static constexpr QSize kLargestSheet{440, 640};

    explicit DeskStage(InteractiveDesk::Services services, QWidget* parent = nullptr);

    [[nodiscard]] InteractiveDesk* desk() const { return m_desk; }
    [[nodiscard]] CelebrationOverlay* celebration() const { return m_celebration; }
    // The open sheet, or null.
    [[nodiscard]] QWidget* sheet() const { return m_sheet; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followPanel();
    void layoutSheet();

    InteractiveDesk::Services m_services;
    InteractiveDesk* m_desk;
    CelebrationOverlay* m_celebration;
    QWidget* m_backdrop = nullptr;
    QWidget* m_sheet = nullptr;
    Sky m_sky;
};
