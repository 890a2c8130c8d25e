#pragma once

#include "kit/Alert.h"
#include "kit/OverlayHost.h"
#include "panels/ViewServices.h"
#include "studio/GameView.h"
#include "studio/PanelContent.h"

#include "DeskFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWindow>

#include <memory>

// A game screen on a workbench on fakes, shown as its own window, so clicks can go through
// the window the way the platform delivers them (and so meet whatever blocks them).
class GameFixture : public DeskFixture {
protected:
    ~GameFixture() override
    {
        m_view.reset();
        m_game.reset();
    }

    ViewServices viewServices() { return ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, &m_anchors, &m_art}; }

    GameView& openView(std::unique_ptr<Workbench> game, QSize size = {460, 716})
    {
        m_view.reset();
        m_game = std::move(game);
        m_view = std::make_unique<GameView>(viewServices());
        m_view->resize(size);
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        cues();
        return *m_view;
    }
    GameView& openView(const Desk& desk = Desk::starter(), QSize size = {460, 716})
    {
        return openView(make(std::nullopt, desk), size);
    }

    template <typename T = QAbstractButton>
    T* control(const char* identifier) const
    {
        return m_view->findChild<T*>(QString::fromLatin1(identifier));
    }

    // A click delivered to the window at the widget's centre, as the platform would.
    void clickThroughWindow(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QWidget* window = widget->window();
        const QPoint at = widget->mapTo(window, widget->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }

    std::vector<Alert*> alerts() const { return m_view->overlay()->alerts(); }
    static QStringList titles(const std::vector<Alert*>& shown)
    {
        QStringList list;
        for (const Alert* alert : shown)
            list << alert->title();
        return list;
    }

    // Runs the deletions the sheet and the alerts leave for later.
    static void settleDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Steps the clocks and hands the frame clock's frames out.
    void advance(double seconds)
    {
        m_clock.advance(seconds);
        m_frames.deliver();
    }

    static QString pictureFolder()
    {
        const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
        QDir().mkpath(folder);
        return folder;
    }

    std::unique_ptr<GameView> m_view;
};
