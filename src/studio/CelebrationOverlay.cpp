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
    connect(&m_game, &Workbench::reduceMotionChanged, this, &CelebrationOverlay::follow);
    follow();
}

CelebrationOverlay::~CelebrationOverlay()
{
    if (m_subscription)
        m_frames.unsubscribe(m_subscription);
}

void CelebrationOverlay::follow()
{
    const std::optional<Reaction> reaction = m_game.reaction();
    const bool showing = reaction && reaction->kind == Reaction::Kind::celebrate && !m_game.reduceMotion();
    if (showing && !m_celebration) {
        // A new shower starts the moment it is first shown.
        m_celebration.emplace(m_frames.now());
        m_subscription = m_frames.subscribe(Celebration::timeline(), [this](Date) { update(); }, this);
    } else if (!showing && m_celebration) {
        m_celebration.reset();
        m_frames.unsubscribe(std::exchange(m_subscription, 0));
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
