/*
 * Keeps the confetti shower in step with the workbench's reaction and the motion setting. follow()
 * runs on a change of either and once at construction, and it starts or ends the shower together
 * with its frame subscription. While subscribed, each tick asks for a repaint, and paintEvent()
 * draws the shower for the clock's current time.
 */
#include "studio/CelebrationOverlay.h"

#include "scene/FrameClock.h"
#include "workbench/Reaction.h"
#include "workbench/Workbench.h"

#include <QPainter>

CelebrationOverlay::CelebrationOverlay(Workbench& game, FrameClock& frames, QWidget* parent)
    : QWidget(parent), m_game(game), m_frames(frames)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&m_game, &Workbench::reactionChanged, this, &CelebrationOverlay::follow);
    connect(&m_frames, &FrameClock::reducesMotionChanged, this, &CelebrationOverlay::follow);
    follow();
}

void CelebrationOverlay::follow()
{
    const std::optional<Reaction> reaction = m_game.reaction();
    const bool showing = reaction && reaction->kind == Reaction::Kind::celebrate && !m_frames.reducesMotion();
    // Only a switch between shown and hidden acts here, so a repeated signal during a celebration
    // does not restart the confetti.
    if (showing && !m_celebration) {
        // A new shower starts the moment it is first shown.
        m_celebration.emplace(m_frames.now());
        m_subscription.start(Celebration::timeline(), [this](Date) { update(); });
    } else if (!showing && m_celebration) {
        m_celebration.reset();
        m_subscription.stop();
    }
    setVisible(showing);
    update();
}

void CelebrationOverlay::paintEvent(QPaintEvent*)
{
    if (!m_celebration)
        return;
    QPainter painter(this);
    m_celebration->drawConfetti(painter, QSizeF(size()), m_frames.now());
}
