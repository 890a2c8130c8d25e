/*
 * Filters the whole application's paint events and folds them into one running count per kind of
 * window. The first paint raises that kind's flag and adds one; later paints add nothing until a
 * zero-delay timer lowers the flag. A repeating timer writes the totals out.
 */
#include "PaintTally.h"

#include "shell/MiniPanel.h"
#include "shell/StudioWindow.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <chrono>

namespace {

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

PaintTally::PaintTally(QString path, QObject* parent) : QObject(parent), m_path(std::move(path))
{
    qApp->installEventFilter(this);
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &PaintTally::write);
    m_timer.start();
}

bool PaintTally::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* top = widget->window();
    // The studio's first frame is the first with its desk in it.
    if (qobject_cast<StudioWindow*>(top) && !m_firstStudioFrame && !m_deskPainted
        && widget->objectName() == QLatin1String("interactiveDesk")) {
        // Set at once because the time itself is filled in a turn later: a second desk paint
        // before then would queue another stamp.
        m_deskPainted = true;
        // The frame is out once the event loop turns again.
        QTimer::singleShot(0, this, [this] {
            m_firstStudioFrame = wallSeconds();
            write();
        });
    }
    if (qobject_cast<StudioWindow*>(top) && !m_studioFrame) {
        // Three studio widgets painting before the flag drops add 1, not 3.
        m_studioFrame = true;
        ++m_studioFrames;
        QTimer::singleShot(0, this, [this] { m_studioFrame = false; });
    } else if (qobject_cast<MiniPanel*>(top) && !m_miniFrame) {
        m_miniFrame = true;
        ++m_miniFrames;
        QTimer::singleShot(0, this, [this] { m_miniFrame = false; });
    }
    // False lets the paint event go on to its widget.
    return false;
}

void PaintTally::write()
{
    QFile file(m_path);
    // A failed open loses no counts: the totals stay in memory for the next tick.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray text = "studio " + QByteArray::number(m_studioFrames) + "\nmini " + QByteArray::number(m_miniFrames)
        + '\n';
    if (m_firstStudioFrame)
        text += "first " + QByteArray::number(*m_firstStudioFrame, 'f', 6) + '\n';
    file.write(text);
}
