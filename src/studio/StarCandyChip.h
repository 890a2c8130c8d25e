#pragma once

#include "desk/PrizeBook.h"
#include "kit/PressButton.h"
#include "kit/TypeScale.h"
#include "panels/ViewServices.h"

#include <QTimer>

// The star-candy balance on a small capsule: the candy glyph and the count ("999+" from a
// thousand on), a thin bar filling toward the next draw and a tangerine outline while a
// draw can be made. It counts live, with the visible time the workbench has not credited
// yet, refreshing once a second while it is shown. Pressing it opens the prizes panel,
// whatever the workbench is doing.
class StarCandyChip final : public PressButton {
    Q_OBJECT
public:
    // The chip's drawn capsule and the frame that takes a click.
    static constexpr double kChipHeight = 37;
    static constexpr double kMinimumWidth = 58;
    static constexpr double kMinimumTarget = 44;
    static constexpr double kGlyphSide = 20;
    static constexpr double kSpacing = 4;
    static constexpr double kPadding = 10;
    static constexpr double kRowLift = 2;
    static constexpr double kFontSize = Type::label.size;
    static constexpr double kMinimumScale = 0.76;
    // The progress bar, inside the capsule.
    static constexpr double kBarHeight = 3;
    static constexpr double kBarInset = 13;
    static constexpr double kBarBottom = 5;
    static constexpr double kOutlineWidth = 2;
    // From this balance on the count reads "999+".
    static constexpr std::int64_t kCountCap = 1000;
    static constexpr int kRefreshMilliseconds = 1000;

    StarCandyChip(const ViewServices& services, QWidget* parent = nullptr);

    // What the chip shows, from a projected prize book.
    struct Reading {
        std::int64_t balance = 0;
        bool drawable = false;
        // Toward the next draw, 0 to 1.
        double progress = 0;
        QString countText;

        bool operator==(const Reading&) const = default;
    };
    [[nodiscard]] static Reading read(const PrizeBook& book);
    // The reading shown now (as of the last refresh).
    [[nodiscard]] const Reading& reading() const { return m_reading; }
    [[nodiscard]] bool isRefreshing() const { return m_timer->isActive(); }

    // Projects the prize book at the clock's steady instant and shows it; the chip is
    // painted again only when the reading differs from the one shown.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openPrizes();
    // The capsule's rectangle within the widget.
    [[nodiscard]] QRectF chipRect() const;
    [[nodiscard]] double countWidth(const QString& text) const;

    ViewServices m_services;
    Reading m_reading;
    // Runs only while the chip is shown.
    QTimer* m_timer = new QTimer(this);
};
