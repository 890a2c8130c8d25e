#pragma once

#include "desk/Decor.h"
#include "scene/Anchor.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/ResourceBundle.h"
#include "scene/ResourceNames.h"
#include "studio/HotSpot.h"
#include "studio/InteractiveDesk.h"
#include "studio/KeyboardPad.h"

#include "workbench/WorkbenchFixture.h"

#include <QTest>
#include <QTransform>

#include <memory>

// A tappable desk of 1090 x 981 points (the drawing fills it exactly) over a workbench on
// fakes, with an anchor table made here, so the hot spots do not depend on the art.
class DeskFixture : public WorkbenchFixture {
protected:
    static constexpr int kWidth = 1090;
    static constexpr int kHeight = 981;

    // Slot i sits at x = 0.05 + 0.045 i, on the wall or on the desk, in every mood and variant.
    static Anchor anchorOf(Decor slot)
    {
        const int index = static_cast<int>(slot);
        return Anchor{0.05 + 0.045 * index, isWall(slot) ? 0.3 : 0.7, 0.06, 0.08};
    }

    static AnchorTable testAnchors()
    {
        AnchorTable table;
        for (const Decor slot : kAllDecor) {
            for (const Mood mood : kAllMoods) {
                for (int variant = 0; variant < kVariantsPerSlot; ++variant)
                    table.insert(ResourceNames::decor(slot, mood, variant), anchorOf(slot));
            }
        }
        return table;
    }

    void open(const Desk& desk = Desk::starter())
    {
        m_game = make(std::nullopt, desk);
        m_desk = std::make_unique<InteractiveDesk>(
            InteractiveDesk::Services{m_game.get(), &m_clock, &m_frames, &m_random, &m_anchors, &m_art});
        m_desk->resize(kWidth, kHeight);
        m_desk->show();
        cues();
    }

    HotSpot* spot(const char* identifier) const { return m_desk->findChild<HotSpot*>(QString::fromLatin1(identifier)); }
    KeyboardPad* pad() const { return m_desk->findChild<KeyboardPad*>(QStringLiteral("keyboard")); }
    HotSpot* spotNamed(const QString& accessibleName) const
    {
        for (HotSpot* candidate : m_desk->findChildren<HotSpot*>()) {
            if (candidate->accessibleName() == accessibleName)
                return candidate;
        }
        return nullptr;
    }
    // Whether the hot spot exists and is shown.
    bool present(const char* identifier) const
    {
        const HotSpot* found = spot(identifier);
        return found && found->isVisibleTo(m_desk.get());
    }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // The pad's widget point for a point of the unturned pad.
    QPoint padWidgetPoint(QPointF padPoint) const
    {
        const KeyboardPad* keys = pad();
        const QPointF centre = QRectF(keys->rect()).center();
        const QSizeF size = keys->padSize();
        const QPointF unturned = padPoint + centre - QPointF(size.width() / 2, size.height() / 2);
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(KeyboardPad::kRotationDegrees);
        turn.translate(-centre.x(), -centre.y());
        return turn.map(unturned).toPoint();
    }
    // The desk point at fractions of the drawing.
    static QPoint deskPoint(double x, double y) { return QPointF(x * kWidth, y * kHeight).toPoint(); }

    AnchorTable m_anchors = testAnchors();
    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    std::unique_ptr<InteractiveDesk> m_desk;
};
