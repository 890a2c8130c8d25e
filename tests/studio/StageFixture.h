#pragma once

#include "panels/ViewServices.h"
#include "scene/ArtCaches.h"
#include "scene/DropShadow.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"
#include "scene/ResourceBundle.h"
#include "scene/Sky.h"
#include "scene/Sprite.h"
#include "studio/Layout.h"
#include "studio/Stage.h"

#include "workbench/WorkbenchFixture.h"

#include <QDir>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <memory>

// A game screen of a chosen size with the mood's sky and a stage in its band, over a
// workbench on fakes. The anchor table is made by each test.
class StageFixture : public WorkbenchFixture {
protected:
    // The sky the game screen paints behind its bands.
    class Screen final : public QWidget {
    public:
        explicit Screen(const Workbench& game) : m_game(game) {}

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            Sky::paintDirect(painter, QRectF(rect()), rawValue(m_game.currentDesk().mood));
        }

    private:
        const Workbench& m_game;
    };

    void open(const Desk& desk = Desk::starter(), QSizeF size = QSizeF(600, 800))
    {
        m_stage = nullptr;
        m_screen.reset();
        m_game = make(std::nullopt, desk);
        m_layout = Layout(size);
        m_screen = std::make_unique<Screen>(*m_game);
        m_screen->resize(size.toSize());
        m_stage = new Stage(ViewServices{m_game.get(), &m_clock, &m_frames, &m_random, &m_anchors, &m_art}, m_screen.get());
        const QRectF band(0, m_layout.headerHeight(), size.width(), m_layout.stageHeight());
        m_stage->setGeometry(band.toRect());
        m_stage->setLayoutMetrics(m_layout);
        m_screen->show();
        cues();
    }

    template <typename T = QWidget>
    T* control(const char* identifier) const
    {
        return m_stage->findChild<T*>(QString::fromLatin1(identifier));
    }
    bool shows(const char* identifier) const
    {
        const QWidget* found = control(identifier);
        return found && found->isVisibleTo(m_stage);
    }

    // The game screen as a person sees it, with the lifted art drawn where the game
    // screen draws it: fitted to its size, tilted until it is over the stage, shadowed.
    QImage picture() const
    {
        QImage image = m_screen->grab().toImage();
        const std::optional<Lift>& lift = m_game->lifted();
        if (!lift)
            return image;
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QImage art = m_art.sprites().image(lift->name);
        QSizeF size = lift->dimensions;
        if (!art.isNull()) {
            const QSizeF own = QSizeF(art.size()) / art.devicePixelRatio();
            size = own.scaled(lift->dimensions, Qt::KeepAspectRatio);
        }
        // The art fitted to its size, with its shadow, drawn about its centre.
        const qreal ratio = image.devicePixelRatio();
        QImage fitted((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        fitted.fill(art.isNull() ? Palette::tangerine : QColor(Qt::transparent));
        if (!art.isNull()) {
            QPainter scaled(&fitted);
            scaled.setRenderHint(QPainter::SmoothPixmapTransform);
            scaled.drawImage(QRectF(QPointF(), QSizeF(fitted.size())), art);
        }
        fitted.setDevicePixelRatio(ratio);
        QColor shade = Palette::ink;
        shade.setAlphaF(0.3f);
        QPoint origin;
        const QImage shadowed = DropShadow{shade, 8 * ratio, QPointF(0, 11 * ratio)}.cast(fitted, &origin);
        painter.translate(lift->point);
        if (!lift->overTarget)
            painter.rotate(-6);
        painter.drawImage(QPointF(-size.width() / 2 - origin.x() / ratio, -size.height() / 2 - origin.y() / ratio),
                          shadowed);
        return image;
    }

    static void save(const QImage& image, const char* name)
    {
        const QString folder = QStringLiteral(HEARTHNOOK_STUDIO_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + QString::fromLatin1(name)));
    }

    AnchorTable m_anchors;
    // Only a cache: the const pictures read the lifted art from it too.
    mutable ArtCaches m_art{ResourceBundle::artDirectory()};
    FrameClock m_frames{m_clock};
    std::unique_ptr<Workbench> m_game;
    Layout m_layout{QSizeF(600, 800)};
    std::unique_ptr<Screen> m_screen;
    Stage* m_stage = nullptr;
};
