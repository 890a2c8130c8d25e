#pragma once

#include "kit/Alert.h"
#include "panels/ViewServices.h"
#include "studio/Layout.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CardDrag;
class CelebrationOverlay;
class Drawer;
class Header;
class Inspection;
class OverlayHost;
class PanelContent;
class Stage;
class TimerFinishedNotice;

// The studio window's game screen below its title bar. Over the sky of the current desk's
// mood it stacks the header, stage and drawer bands (or, while the user admires the desk,
// the close-up inspection), draws the card being dragged and the confetti above them
// without taking any input, shows the finished-timer notice at the top, presents every
// panel in one modal sheet and turns the two file failures into alerts. It keeps no game
// state: it reads the workbench and writes only the fields a view may set.
//
// Its own coordinates are the "game" space that the stage frame, the drag locations and
// the lifted art use.
class GameView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSkySeconds = 0.42;
    static constexpr double kSwapSeconds = 0.26;
    // The lifted art: tilted while it is not over its target, shadowed, springing when it
    // snaps onto the desk or lets go.
    static constexpr double kLiftTiltDegrees = -6;
    static constexpr double kLiftShadowOpacity = 0.3;
    static constexpr double kLiftShadowRadius = 8;
    static constexpr double kLiftShadowDrop = 11;
    static constexpr double kLiftSpringResponse = 0.2;
    static constexpr double kLiftSpringDamping = 0.84;
    // The drawer's cream background: rounded on top, its shadow falling up onto the stage.
    static constexpr double kDrawerRadius = 34;
    static constexpr double kDrawerRimWidth = 1.5;
    static constexpr double kDrawerRimOpacity = 0.8;
    static constexpr double kDrawerShadowOpacity = 0.11;
    static constexpr double kDrawerShadowRadius = 14;
    static constexpr double kDrawerShadowRise = 4;

    explicit GameView(const ViewServices& services, QWidget* parent = nullptr);
    ~GameView() override;

    // The metrics of the current size.
    [[nodiscard]] Layout layout() const { return Layout(QSizeF(size())); }

    [[nodiscard]] OverlayHost* overlay() const { return m_host; }
    [[nodiscard]] Header* header() const { return m_header; }
    [[nodiscard]] Stage* stage() const { return m_stage; }
    [[nodiscard]] Drawer* drawer() const { return m_drawer; }
    // The three bands together (hidden while the inspection is shown).
    [[nodiscard]] QWidget* bands() const { return m_bands; }
    // The inspection while the workbench is viewing (or fading out), else null.
    [[nodiscard]] Inspection* inspection() const;
    [[nodiscard]] TimerFinishedNotice* notice() const { return m_notice; }
    [[nodiscard]] CelebrationOverlay* celebration() const { return m_celebration; }
    // The layer that draws the lifted card; it takes no input.
    [[nodiscard]] QWidget* liftLayer() const { return m_liftLayer; }
    [[nodiscard]] CardDrag* cardDrag() const { return m_cardDrag; }
    // The open sheet's content, or null.
    [[nodiscard]] PanelContent* panelContent() const;
    [[nodiscard]] Alert* loadAlert() const { return m_loadAlert; }
    [[nodiscard]] Alert* saveAlert() const { return m_saveAlert; }

    // Whether the studio is the window in use and seen; animations rest while it is not.
    void setSceneActive(bool active);
    [[nodiscard]] bool isSceneActive() const { return m_sceneActive; }

    // The save alert's "다시 시도": saves once more; a failure brings the alert back.
    void retrySave();

signals:
    void sceneActiveChanged(bool active);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();
    void followBusy();
    void followMood();
    void followViewing();
    void followPanel();
    void followAlerts();
    void syncReduceMotion();
    void finishSwap();

    ViewServices m_services;
    OverlayHost* m_host;
    QWidget* m_screen;
    QWidget* m_bands;
    Header* m_header;
    Stage* m_stage;
    Drawer* m_drawer;
    QPointer<Inspection> m_inspection;
    QPointer<Inspection> m_leavingInspection;
    QWidget* m_liftLayer;
    CelebrationOverlay* m_celebration;
    TimerFinishedNotice* m_notice;
    CardDrag* m_cardDrag;
    QPointer<PanelContent> m_content;
    QPointer<Alert> m_loadAlert;
    QPointer<Alert> m_saveAlert;
    bool m_sceneActive = true;
    bool m_replacingSheet = false;
    // How far the swap to the inspection has gone, and its frames.
    struct Swap;
    std::unique_ptr<Swap> m_swap;
};
