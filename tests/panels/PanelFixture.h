#pragma once

#include "kit/Alert.h"
#include "kit/OverlayHost.h"
#include "kit/PanelPage.h"
#include "kit/PressButton.h"
#include "panels/ViewServices.h"
#include "scene/ArtCaches.h"
#include "scene/FrameClock.h"
#include "scene/ResourceBundle.h"

#include "workbench/WorkbenchFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

#include <memory>

// A workbench on fakes and an overlay host of the sheet's size in which a panel page is
// shown the way the sheet shows it, directly or in its scroll container.
class PanelFixture : public WorkbenchFixture {
protected:
    static constexpr QSize kSheet{440, 580};

    ViewServices services() { return {m_game.get(), &m_clock, &m_frames, &m_random, nullptr, &m_art}; }

    // Shows a page that lays out and scrolls itself.
    template <typename Page>
    Page* showDirectly(QSize size = kSheet)
    {
        m_host = std::make_unique<OverlayHost>();
        auto* panel = new Page(services());
        m_root = panel;
        m_host->setContent(panel);
        present(size);
        return panel;
    }

    // Shows a page in the sheet's scroll container, with room below it when stretch is set.
    template <typename Page>
    Page* showScrolling(QSize size = kSheet, bool stretch = false)
    {
        m_host = std::make_unique<OverlayHost>();
        auto* page = new PanelPage();
        auto* panel = new Page(services(), page->content());
        m_root = panel;
        page->column()->addWidget(panel);
        if (stretch)
            page->column()->addStretch(1);
        m_host->setContent(page);
        present(size);
        return panel;
    }

    // The page's control with the identifier; a missing one fails the test.
    template <typename T = PressButton>
    T* control(const char* name) const
    {
        T* found = m_root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The alert shown last, or null.
    Alert* alert() const
    {
        const std::vector<Alert*> shown = m_host->alerts();
        return shown.empty() ? nullptr : shown.back();
    }

    // Saves what the host shows, for a person to look at.
    void picture(const QString& name) const
    {
        const QString folder = QStringLiteral(HEARTHNOOK_PANEL_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(m_host->grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }

    ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    std::unique_ptr<OverlayHost> m_host;

private:
    void present(QSize size)
    {
        m_host->resize(size);
        m_host->show();
        QCoreApplication::processEvents();
    }

    QWidget* m_root = nullptr;
};
