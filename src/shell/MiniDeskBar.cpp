/*
 * Lays out the mini desk's bottom bar as a row of buttons and paints the cream capsule and shadow
 * behind them. Clicks go to the desktop controller or the game, while the game's shelf and clock
 * signals lead back to a refresh that updates the timer and measures the row again. The row's size
 * hint drives the rest: the text shrinks until the capsule fits the width given, and the cached
 * background is redrawn when the capsule's pixel size changes.
 */
#include "shell/MiniDeskBar.h"

#include "desk/Localized.h"
#include "kit/PlainSymbolButton.h"
#include "kit/PlainTextButton.h"
#include "kit/RoundedShape.h"
#include "kit/TypeScale.h"
#include "kit/UprightDivider.h"
#include "scene/DropShadow.h"
#include "scene/Palette.h"
#include "shell/DesktopController.h"
#include "shell/MiniOptions.h"
#include "shell/MiniTimerButton.h"
#include "workbench/ClockReading.h"
#include "workbench/Workbench.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

// Shared by the buttons made here and by the row's vertical margin, so a change moves both
// together.
constexpr int kItemHeight = 32;
constexpr int kDividerHeight = 15;

} // namespace

MiniDeskBar::MiniDeskBar(DesktopController& desktop, QWidget* parent) : QWidget(parent), m_desktop(desktop)
{
    setObjectName(QStringLiteral("miniControls"));
    // The bar always keeps its light look.
    QPalette light = palette();
    light.setColor(QPalette::WindowText, Palette::ink);
    light.setColor(QPalette::ButtonText, Palette::ink);
    setPalette(light);

    auto* row = new QHBoxLayout(this);
    // The margins hold the shadow's room plus the capsule's own padding. With a capsule 40 high,
    // the 32 high items would get 4 above and below inside it.
    const int vertical = kShadowMargin + static_cast<int>((kHeight - kItemHeight) / 2);
    const int horizontal = kShadowMargin + static_cast<int>(kPadding);
    row->setContentsMargins(horizontal, vertical, horizontal, vertical);
    row->setSpacing(kSpacing);
    // The layout holds the widget at its size hint, so a button shown, hidden or rescaled resizes
    // the bar itself.
    row->setSizeConstraint(QLayout::SetFixedSize);

    // This button and the next share one place in the row: refresh() shows one and hides the
    // other, and a hidden widget takes no room.
    m_timer = new MiniTimerButton(this);
    connect(m_timer, &QAbstractButton::clicked, this, [this] { m_desktop.game().toggleFocus(); });
    row->addWidget(m_timer);

    m_placeTimer = new PlainTextButton(
        localized("타이머 놓기"),
        {Type::footnote.bold(), kPadding, kItemHeight, kMinimumTextScale}, this);
    m_placeTimer->setFocusPolicy(Qt::NoFocus);
    m_placeTimer->setObjectName(QStringLiteral("placeTimer"));
    m_placeTimer->setAccessibleName(localized("타이머 놓기"));
    m_placeTimer->setToolTip(localized("책상에 탁상 타이머를 놓아요"));
    connect(m_placeTimer, &QAbstractButton::clicked, this, [this] { m_desktop.game().addTimerDecor(); });
    row->addWidget(m_placeTimer);

    row->addWidget(new UprightDivider(kDividerHeight, this));

    auto* hide = new PlainSymbolButton(u"eye.slash", kSymbolSize, QSize(26, kItemHeight), this);
    hide->setFocusPolicy(Qt::NoFocus);
    hide->setObjectName(QStringLiteral("hideMiniControls"));
    hide->setAccessibleName(localized("하단 바 숨기기"));
    hide->setToolTip(localized("하단 바 숨기기 · 마우스를 책상 위에 올려 다시 표시"));
    connect(hide, &QAbstractButton::clicked, this, [this] { m_desktop.setControlsHidden(true); });
    row->addWidget(hide);

    auto* studio = new PlainSymbolButton(u"pip.exit", kSymbolSize, QSize(28, kItemHeight), this);
    studio->setFocusPolicy(Qt::NoFocus);
    studio->setObjectName(QStringLiteral("returnToStudio"));
    studio->setAccessibleName(localized("작업실 열기"));
    studio->setToolTip(localized("작업실 열기"));
    connect(studio, &QAbstractButton::clicked, this, [this] { m_desktop.showStudio(); });
    row->addWidget(studio);

    auto* options = new PlainSymbolButton(u"ellipsis", kSymbolSize, QSize(26, kItemHeight), this);
    options->setFocusPolicy(Qt::NoFocus);
    options->setObjectName(QStringLiteral("miniOptions"));
    options->setAccessibleName(localized("미니 책상 설정"));
    m_options.setObjectName(QStringLiteral("miniOptionsMenu"));
    // The menu is filled afresh at each opening, so its entries are made from the desktop's state
    // at that moment.
    connect(&m_options, &QMenu::aboutToShow, this, [this] {
        m_options.clear();
        MiniOptions::fill(m_options, m_desktop);
    });
    connect(options, &QAbstractButton::clicked, this,
            [this, options] { m_options.popup(options->mapToGlobal(QPoint(0, options->height()))); });
    row->addWidget(options);

    Workbench& game = desktop.game();
    connect(&game, &Workbench::shelfChanged, this, &MiniDeskBar::refresh);
    connect(&game.reading(), &ClockReading::dateChanged, this, &MiniDeskBar::refresh);
    refresh();
}

// Runs on every new clock reading as well as on shelf changes, so it announces a resize only when
// there is one.
void MiniDeskBar::refresh()
{
    const Workbench& game = m_desktop.game();
    const Desk desk = game.currentDesk();
    const bool hasTimer = desk.hasTimerObject();
    // Taken before anything changes, to compare with the hint at the end.
    const QSize before = sizeHint();
    m_timer->setSession(desk.focusSession(), game.reading().date());
    m_timer->setVisible(hasTimer);
    m_placeTimer->setVisible(!hasTimer);
    // A different button or a longer time may need another text scale, so the last width given is
    // fitted again.
    if (m_available > 0)
        fitWidth(m_available);
    if (layout())
        layout()->activate();
    // The mini desk answers by placing the bar and updating its window's shape again, too much
    // work for a reading that leaves the size alone.
    if (sizeHint() != before)
        emit resized();
}

// Starts from full size each time, so the text grows back when there is room. If the capsule
// measures 220, 210 and 199 at scales 1, 0.95 and 0.9, a width of 200 stops it at 0.9. At the
// minimum scale the capsule may still be wider than asked. It emits nothing, so a handler of
// resized() can call it without looping.
void MiniDeskBar::fitWidth(double available)
{
    m_available = available;
    constexpr double kStep = 0.05;
    double scale = 1;
    setTextScale(scale);
    while (scale > kMinimumTextScale && capsule().width() > available) {
        scale = std::max(kMinimumTextScale, scale - kStep);
        setTextScale(scale);
    }
}

void MiniDeskBar::setTextScale(double scale)
{
    if (scale == m_textScale)
        return;
    m_textScale = scale;
    m_timer->setTextScale(scale);
    m_placeTimer->setTextScale(scale);
    // The fitting loop measures the capsule right after this, so the layout must take in the new
    // text sizes now.
    if (layout())
        layout()->activate();
}

// In the bar's own coordinates, without the shadow margin. The width comes from the layout's hint,
// which can be ahead of the widget's actual size.
QRectF MiniDeskBar::capsule() const
{
    const QSize size = layout() ? layout()->sizeHint() : sizeHint();
    return QRectF(kShadowMargin, kShadowMargin, size.width() - 2 * kShadowMargin, kHeight);
}

const QImage& MiniDeskBar::background()
{
    const double ratio = devicePixelRatioF();
    const QRectF shape = capsule();
    const QSize pixels(qRound(shape.width() * ratio), qRound(shape.height() * ratio));
    // The picture depends only on the pixel ratio and the capsule's pixel size, so a match in both
    // lets the kept one serve.
    if (!m_background.isNull() && m_background.devicePixelRatio() == ratio
        && m_background.size() == pixels + QSize(2 * qRound(kShadowMargin * ratio), 2 * qRound(kShadowMargin * ratio)))
        return m_background;

    QImage capsuleImage(pixels, QImage::Format_ARGB32_Premultiplied);
    capsuleImage.setDevicePixelRatio(ratio);
    capsuleImage.fill(Qt::transparent);
    {
        QPainter painter(&capsuleImage);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds(QPointF(), shape.size());
        QColor fill = Palette::cream;
        fill.setAlphaF(static_cast<float>(kFillOpacity));
        painter.fillPath(RoundedShape::capsule(bounds), fill);
        QColor border = Qt::white;
        border.setAlphaF(static_cast<float>(kBorderOpacity));
        painter.setPen(QPen(border, 1));
        painter.drawPath(RoundedShape::insetBorder(bounds, bounds.height() / 2, 1));
    }
    QColor shadowColor = Qt::black;
    shadowColor.setAlphaF(static_cast<float>(kShadowOpacity));
    // The shadow is cast in device pixels, hence the scaling by the ratio.
    const DropShadow shadow{shadowColor, kShadowRadius * ratio, QPointF(0, kShadowDrop * ratio)};
    QPoint origin;
    const QImage cast = shadow.cast(capsuleImage, &origin);
    // Kept on a canvas the size of the widget, so it is drawn unscaled in one go.
    m_background = QImage(pixels + QSize(2 * qRound(kShadowMargin * ratio), 2 * qRound(kShadowMargin * ratio)),
                          QImage::Format_ARGB32_Premultiplied);
    m_background.fill(Qt::transparent);
    {
        QPainter painter(&m_background);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        QImage unscaled = cast;
        // At ratio 1 the cast is copied pixel for pixel onto the canvas, whose own ratio is still
        // 1 here.
        unscaled.setDevicePixelRatio(1);
        // Puts the cast's origin point on the margin: with a margin of 12 pixels and an origin of
        // 8, the cast is drawn at 4.
        const QPoint at(qRound(kShadowMargin * ratio) - origin.x(), qRound(kShadowMargin * ratio) - origin.y());
        painter.drawImage(at, unscaled);
    }
    // Set only after painting, since the painter above counts in device pixels; from here on the
    // image draws at the widget's logical size.
    m_background.setDevicePixelRatio(ratio);
    return m_background;
}

void MiniDeskBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), background());
}
