#pragma once

#include "desk/Decor.h"
#include "desk/Desk.h"
#include "scene/Anchor.h"
#include "scene/DeskScene.h"
#include "scene/DeskSceneState.h"
#include "scene/FrameContext.h"
#include "scene/FrameSubscription.h"
#include "scene/Glyph.h"
#include "scene/Pop.h"
#include "workbench/Reaction.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class FrameClock;
class HotSpot;
class KeyboardPad;
class RandomSource;
class Workbench;

// The tappable desk: the current desk drawn by DeskScene with clear hot spots over its
// objects, the window, the tower, each placed decor object, the keyboard (eight keys from
// the left) and the desk timer. A tap never edits the desk: it asks the workbench to open
// a panel, choose a decor slot, change the mood or react, and the answer shows in the
// drawing and in a burst of glyphs over the tapped object. The drawing keeps the desk's
// 10 : 9 shape, centred in the widget; every hot spot is placed by fractions of it.
//
// Hot spots are real controls: each is focusable, named for screen readers with the text
// its tooltip shows, and carries its identifier as its object name ("tower", "placed-mug").
class InteractiveDesk final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        Workbench* game = nullptr;
        const Clock* clock = nullptr;
        FrameClock* frames = nullptr;
        // Picks the note a screen reader's press plays.
        RandomSource* random = nullptr;
        // Where the hot spots sit; null reads the art's own anchors.
        const AnchorTable* anchors = nullptr;
        // The art the desk is drawn from.
        ArtCaches* art = nullptr;
    };

    // A hot spot's size and centre, as fractions of the drawing's width and height.
    struct Area {
        double width;
        double height;
        double x;
        double y;
        [[nodiscard]] constexpr QRectF fractions() const { return {x - width / 2, y - height / 2, width, height}; }
    };

    static constexpr Area kWindowArea{0.21, 0.27, 0.13, 0.34};
    static constexpr Area kScreenArea{0.29, 0.19, 0.441, 0.45};
    static constexpr Area kMatArea{0.36, 0.1, 0.428, 0.732};
    static constexpr Area kPetArea{0.186, 0.16, 0.166, 0.63};
    static constexpr Area kMugArea{0.14, 0.122, 0.676, 0.811};
    static constexpr Area kTowerArea{0.3, 0.35, 0.754, 0.567};
    static constexpr Area kKeyboardArea{0.28, 0.104, 0.39, 0.706};
    static constexpr Area kTimerArea{0.105, 0.105, 0.56, 0.68};
    static constexpr Area kDrapesArea{0.059, 0.24, 0.079, 0.346};
    static constexpr Area kGarlandArea{0.064, 0.073, 0.735, 0.204};
    static constexpr Area kShelfArea{0.16, 0.058, 0.466, 0.261};
    static constexpr Area kIvyArea{0.075, 0.141, 0.284, 0.193};
    static constexpr Area kIvyRightArea{0.077, 0.12, 0.653, 0.289};
    static constexpr Area kPaperArea{0.37, 0.12, 0.49, 0.42};
    // Wall objects placed by their anchor take this share of it, but never less than the
    // minimum; small desk objects likewise.
    static constexpr double kWallAnchorWidth = 0.86;
    static constexpr double kWallAnchorHeight = 0.82;
    static constexpr double kWallMinimum = 0.082;
    static constexpr double kDeskAnchorWidth = 0.9;
    static constexpr double kDeskAnchorHeight = 0.85;
    static constexpr double kDeskMinimum = 0.09;
    static constexpr int kKeyCount = 8;

    // A note played by itself rings longer than one played on the keys.
    static constexpr int kRandomNoteMilliseconds = 1000;
    // How long after drawing the decoded art it was made from is let go.
    static constexpr int kReleaseSourcesMilliseconds = 3000;
    // The pet jumps and lands on this spring whenever the friend reaction begins or ends.
    static constexpr Transition kPetting = Transition::spring(0.32, 0.48);

    // Where a burst rises for a reaction: its glyph and centre as fractions of the drawing.
    struct PopPlacement {
        Glyph::Kind glyph;
        QPointF centre;
    };
    static constexpr double kNoteBurstX = 0.26;
    static constexpr double kNoteBurstStep = 0.037;
    static constexpr double kNoteBurstY = 0.669;
    static constexpr QPointF kFriendBurst{0.176, 0.53};
    static constexpr QPointF kScreenBurst{0.44, 0.45};
    // A decor burst rises from this share of the object's height above its centre.
    static constexpr double kDecorBurstRise = 0.26;

    explicit InteractiveDesk(Services services, QWidget* parent = nullptr);

    // The drawing's rectangle in the widget: the largest centred 10 : 9 one.
    [[nodiscard]] QRectF drawingRect() const;
    // What the desk drawing is given, from the workbench and the keyboard.
    [[nodiscard]] DeskSceneState sceneState() const;
    // Where its drawing is opaque whatever it shows, in its own coordinates: what lies
    // beneath there never shows.
    [[nodiscard]] QRegion opaqueRegion() const;
    [[nodiscard]] FrameContext frameContext() const;

    // Paints, in the desk's own coordinates, everything the window shows beneath the desk.
    using Beneath = std::function<void(QPainter&)>;
    // Hands the desk a painter of what lies beneath it. The desk then keeps an image of that
    // and shows it under its own see-through parts itself, and its paints count as opaque,
    // so a frame of the desk repaints none of the widgets beneath it. Whatever paints
    // beneath must call beneathChanged() whenever its drawing there may change. Null leaves
    // what lies beneath to the widgets there again.
    void setBeneath(Beneath beneath);
    // What lies beneath the desk may have changed, or a graphics effect over it came or
    // went: the kept image goes and the desk is drawn again.
    void beneathChanged();
    // Whether the desk shows what lies beneath it itself now. Never while it or a widget it
    // lies in is drawn through a graphics effect: the effect would then fade what lies
    // beneath along with the desk.
    [[nodiscard]] bool composesBeneath() const { return m_composing; }
    // A desk not allowed to compose leaves what lies beneath to the widgets there, as one
    // without a painter of it does; the window shows the same pixels either way.
    void allowComposing(bool allowed);
    // Whether the window shows the desk, so the drawing may move.
    [[nodiscard]] bool isSceneActive() const;
    // Whether the window is seen at all (not covered, the screen not locked, the mini desk
    // not in use): while it is not, the desk neither moves nor draws, and it draws anew
    // once it is seen again.
    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_active; }

    [[nodiscard]] std::optional<int> lastNote() const { return m_lastNote; }
    [[nodiscard]] bool keyboardPressed() const { return m_keyboardPressed; }
    // The burst over the current reaction's object: it starts anew with every reaction and
    // shows only while a reaction is set.
    [[nodiscard]] std::optional<Pop> pop() const;
    [[nodiscard]] std::optional<PopPlacement> popPlacement(const Reaction& reaction) const;
    // The anchor of a placed decor object on the current desk, if it has one.
    [[nodiscard]] std::optional<Anchor> anchor(Decor slot) const;

    // ---- actions ----
    void tapWindow();
    void tapTower();
    void openScreen();
    void openTimer();
    void touchMug();
    void petFriend();
    void tapMat();
    void touchDecor(Decor slot);
    void tapDecor(Decor slot, bool decorating);
    // Plays the key under a point of the pad (its own unturned coordinates) in a drawing
    // of the given width.
    void playKeyboard(QPointF padPoint, double width);
    void releaseKeyboard();
    void playRandomNote();
    // The key under a point of the pad.
    [[nodiscard]] static int note(double padX, double width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct WallSpot {
        Decor slot;
        HotSpot* spot;
        bool decorating = false;
    };

    HotSpot* makeSpot(const char* identifier);
    // Brings every hot spot in line with the workbench and the current desk.
    void rebuild(const Transition& transition = Transition::none());
    void layoutSpots();
    void refreshScene(const Transition& transition);
    // Keeps one frame subscription at the fastest rate anything on the desk needs.
    void schedule();
    // Asks for the next animation frame: a redraw of whatever changed since the last one.
    void redrawFrame();
    void watchWindow();
    // Composes what lies beneath while there is a painter of it and no graphics effect is in
    // the way; the desk's paints count as opaque exactly then.
    void followComposing();
    // The image of what lies beneath at the pixel ratio, made again when it was let go or
    // when the desk's size, the ratio, its place in the window or the window's size changed.
    const QImage& beneathImage(double ratio);
    void showSpot(HotSpot* spot, const QRectF& fractions, const QString& text, bool tooltip = true);

    Services m_services;
    Workbench& m_game;
    DeskScene m_scene;
    std::optional<int> m_lastNote;
    bool m_keyboardPressed = false;
    // When the latest reaction began, by the frame clock.
    std::optional<Date> m_popStart;
    bool m_friend = false;
    FrameSubscription m_subscription{m_services.frames};
    std::optional<double> m_subscribedRate;
    // The date of the last animation frame asked for while the frame clock runs.
    std::optional<Date> m_frameDate;
    QPointer<QWidget> m_watchedWindow;
    bool m_active = true;
    // The desk's latest frame, kept so a frame redraws only what changed.
    QImage m_canvas;
    QTimer m_releaseSources;
    Beneath m_beneath;
    bool m_composingAllowed = true;
    bool m_composing = false;
    // What lies beneath, and where and at what size it was made.
    QImage m_beneathImage;
    QPoint m_beneathPlace;
    QSize m_beneathWindow;

    HotSpot* m_window = nullptr;
    std::vector<WallSpot> m_wall;
    HotSpot* m_ivyRight = nullptr;
    HotSpot* m_screen = nullptr;
    HotSpot* m_mat = nullptr;
    std::vector<std::pair<Decor, HotSpot*>> m_deskObjects;
    HotSpot* m_pet = nullptr;
    HotSpot* m_mug = nullptr;
    HotSpot* m_tower = nullptr;
    KeyboardPad* m_keyboard = nullptr;
    HotSpot* m_timer = nullptr;
};
