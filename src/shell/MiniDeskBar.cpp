#include "shell/MiniDeskBar.h"

#include "desk/Localized.h"
#include "kit/ControlButton.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "scene/DropShadow.h"
#include "scene/Palette.h"
#include "shell/DesktopController.h"
#include "shell/MiniOptions.h"
#include "shell/MiniTimerButton.h"
#include "workbench/ClockReading.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kPressedOpacity = 0.6;
constexpr int kItemHeight = 32;

// A symbol centred in a frame of fixed size; the whole frame takes hits.
class SymbolButton final : public ControlButton {
public:
    SymbolButton(QStringView symbol, int width, QWidget* parent) : ControlButton(parent), m_symbol(Symbols::glyph(symbol))
    {
        setFixedSize(width, kItemHeight);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (isDown())
            painter.setOpacity(kPressedOpacity);
        painter.setFont(Symbols::font(MiniDeskBar::kSymbolSize));
        painter.setPen(Palette::ink);
        painter.drawText(rect(), Qt::AlignCenter, QString(m_symbol));
    }

private:
    QChar m_symbol;
};

// "타이머 놓기": one line of bold text that shrinks when the bar is short of room.
class PlaceTimerButton final : public ControlButton {
public:
    explicit PlaceTimerButton(QWidget* parent) : ControlButton(parent)
    {
        setText(localized("타이머 놓기"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

    void setTextScale(double scale)
    {
        m_scale = scale;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const double width = QFontMetricsF(font(m_scale)).horizontalAdvance(text()) + 2 * MiniDeskBar::kPadding;
        return {static_cast<int>(std::ceil(width)), kItemHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (isDown())
            painter.setOpacity(kPressedOpacity);
        const QRectF room = QRectF(rect()).adjusted(MiniDeskBar::kPadding, 0, -MiniDeskBar::kPadding, 0);
        FittingText::paintLine(painter, room, text(), font(1), Palette::ink, MiniDeskBar::kMinimumTextScale,
                               Qt::AlignCenter);
    }

private:
    static QFont font(double scale) { return Fonts::rounded(MiniDeskBar::kPlaceTimerTextSize * scale, Fonts::Weight::bold); }

    double m_scale = 1;
};

// A thin upright line between the timer and the icons, with a point of room either side.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedSize(3, 15); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor line = Palette::ink;
        line.setAlphaF(0.25f);
        painter.fillRect(QRectF(1, 0, 1, height()), line);
    }
};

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
    const int vertical = kShadowMargin + static_cast<int>((kHeight - kItemHeight) / 2);
    const int horizontal = kShadowMargin + static_cast<int>(kPadding);
    row->setContentsMargins(horizontal, vertical, horizontal, vertical);
    row->setSpacing(kSpacing);
    row->setSizeConstraint(QLayout::SetFixedSize);

    m_timer = new MiniTimerButton(this);
    connect(m_timer, &QAbstractButton::clicked, this, [this] { m_desktop.game().toggleFocus(); });
    row->addWidget(m_timer);

    auto* placeTimer = new PlaceTimerButton(this);
    m_placeTimer = placeTimer;
    m_placeTimer->setObjectName(QStringLiteral("placeTimer"));
    m_placeTimer->setAccessibleName(localized("타이머 놓기"));
    m_placeTimer->setToolTip(localized("책상에 탁상 타이머를 놓아요"));
    connect(m_placeTimer, &QAbstractButton::clicked, this, [this] { m_desktop.game().addTimerDecor(); });
    row->addWidget(m_placeTimer);

    row->addWidget(new Divider(this));

    auto* hide = new SymbolButton(u"eye.slash", 26, this);
    hide->setObjectName(QStringLiteral("hideMiniControls"));
    hide->setAccessibleName(localized("하단 바 숨기기"));
    hide->setToolTip(localized("하단 바 숨기기 · 마우스를 책상 위에 올려 다시 표시"));
    connect(hide, &QAbstractButton::clicked, this, [this] { m_desktop.setControlsHidden(true); });
    row->addWidget(hide);

    auto* studio = new SymbolButton(u"pip.exit", 28, this);
    studio->setObjectName(QStringLiteral("returnToStudio"));
    studio->setAccessibleName(localized("작업실 열기"));
    studio->setToolTip(localized("작업실 열기"));
    connect(studio, &QAbstractButton::clicked, this, [this] { m_desktop.showStudio(); });
    row->addWidget(studio);

    auto* options = new SymbolButton(u"ellipsis", 26, this);
    options->setObjectName(QStringLiteral("miniOptions"));
    options->setAccessibleName(localized("미니 책상 설정"));
    m_options.setObjectName(QStringLiteral("miniOptionsMenu"));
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

void MiniDeskBar::refresh()
{
    const Workbench& game = m_desktop.game();
    const Desk desk = game.currentDesk();
    const bool hasTimer = desk.hasTimerObject();
    const QSize before = sizeHint();
    m_timer->setSession(desk.focusSession(), game.reading().date());
    m_timer->setVisible(hasTimer);
    m_placeTimer->setVisible(!hasTimer);
    if (m_available > 0)
        fitWidth(m_available);
    if (layout())
        layout()->activate();
    if (sizeHint() != before)
        emit resized();
}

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
    static_cast<PlaceTimerButton*>(m_placeTimer)->setTextScale(scale);
    if (layout())
        layout()->activate();
}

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
        unscaled.setDevicePixelRatio(1);
        const QPoint at(qRound(kShadowMargin * ratio) - origin.x(), qRound(kShadowMargin * ratio) - origin.y());
        painter.drawImage(at, unscaled);
    }
    m_background.setDevicePixelRatio(ratio);
    return m_background;
}

void MiniDeskBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), background());
}
