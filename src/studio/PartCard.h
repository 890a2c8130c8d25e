#pragma once

#include "desk/Item.h"
#include "kit/ControlButton.h"
#include "scene/Palette.h"
#include "studio/Layout.h"

#include <QImage>
#include <QPointer>
#include <QString>

class CardDrag;
class SpriteCache;

// One card of the drawer's card row: a model of the part being built, or a variant of the
// chosen decor slot. It draws the art, the name and the spec lines, marks the chosen card
// and the models not owned yet, and fades its art while it is being dragged onto the desk.
// To assistive technology it is one button that reads the name and detail; a click chooses
// it, and a press that moves far enough is handed to the card drag instead.
class PartCard final : public ControlButton {
    Q_OBJECT
public:
    struct Content {
        Item item;
        // The art drawn on the card.
        QString art;
        bool selected = false;
        bool lifted = false;
        bool locked = false;

        bool operator==(const Content&) const = default;
    };

    // The card's looks in one height class.
    struct Metrics {
        double cornerRadius;
        // Height kept free of art, and the extra kept free for a secondary line.
        double textRoom;
        double secondaryRoom;
        double artSidePadding;
        double artTopPadding;
        double nameSize;
        double specSize;
        double secondarySize;
        double specTopPadding;
        double specBottomPadding;
        double lockSize;
        double checkSize;
        double checkDisc;
        double checkPadding;
    };
    static Metrics metrics(Layout::HeightClass heightClass);

    static constexpr double kLeastArtHeight = 37;
    static constexpr double kLockedSaturation = 0.35;
    static constexpr double kLockedOpacity = 0.65;
    static constexpr double kLiftedOpacity = 0.35;
    static constexpr double kNameMinimumScale = 0.75;
    static constexpr double kSpecMinimumScale = 0.78;
    static constexpr double kLockDisc = 24;
    static constexpr double kLockPadding = 6;
    static constexpr QColor kFill = Palette::card;
    static constexpr QColor kSelectedFill = Palette::cardSelected;
    static constexpr QColor kBorder = Palette::cardBorder;
    static constexpr double kBorderWidth = 1.3;
    static constexpr double kSelectedBorderWidth = 2.5;

    // The art is read from the cache given, which outlives the card.
    PartCard(int index, SpriteCache& art, QWidget* parent = nullptr);

    [[nodiscard]] int index() const { return m_index; }
    void setIndex(int index);
    [[nodiscard]] const Content& content() const { return m_content; }
    void setContent(const Content& content);
    void setHeightClass(Layout::HeightClass heightClass);
    // Presses that move are handed to this drag; without one every press is a click.
    void setCardDrag(CardDrag* drag);

    // The art's frame inside the card, and the opacity and saturation it is drawn with.
    [[nodiscard]] QRectF artFrame() const;
    [[nodiscard]] double artOpacity() const;
    [[nodiscard]] double artSaturation() const { return m_content.locked ? kLockedSaturation : 1; }
    // The badge shown: none, the check mark or the lock.
    enum class Badge { none, check, lock };
    [[nodiscard]] Badge badge() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // A point of the card in the coordinates of the game screen the drag works in.
    [[nodiscard]] QPointF gamePoint(QPointF local) const;
    [[nodiscard]] const QImage& preparedArt(const QRectF& frame, double ratio);
    void describe();

    int m_index;
    SpriteCache* m_sprites;
    Content m_content;
    Layout::HeightClass m_heightClass = Layout::HeightClass::medium;
    QPointer<CardDrag> m_drag;
    bool m_pressing = false;
    // The art fitted, toned and shadowed, kept for the size and tone it was made for.
    QImage m_art;
    QPointF m_artOrigin;
    QString m_artKey;
};
