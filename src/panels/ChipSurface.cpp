/*
 * Draws a grid of paste cells with a soft shadow and turns left-button drags over it into points
 * with times. Placing the square or setting a different pattern drops the cached picture, and the
 * next paint event builds it again. The same origin offset serves drawing and mouse input, so a
 * reported point matches the cell seen under it. A drag runs from an accepted press to the left
 * button's release. An accessibility interface, made by a factory installed with the first
 * surface, offers the painted count and the heart action.
 */
#include "panels/ChipSurface.h"

#include "desk/Localized.h"
#include "kit/RoundedShape.h"
#include "panels/PasteTint.h"
#include "scene/DropShadow.h"
#include "scene/Palette.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

class SurfaceAccessible final : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(ChipSurface* surface) : QAccessibleWidget(surface, QAccessible::Canvas) {}

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: return localized("프로세서에 칠하기");
        case QAccessible::Value: return surface()->accessibleValue();
        default: return QAccessibleWidget::text(kind);
        }
    }

    // One element: the cells are not children of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }

    QStringList actionNames() const override { return {ChipSurface::heartAction()}; }

    void doAction(const QString& action) override
    {
        if (action == ChipSurface::heartAction())
            surface()->requestHeart();
    }

private:
    // The cast holds because the constructor accepts nothing but a ChipSurface.
    ChipSurface* surface() const { return static_cast<ChipSurface*>(widget()); }
};

QAccessibleInterface* surfaceFactory(const QString&, QObject* object)
{
    if (auto* surface = qobject_cast<ChipSurface*>(object))
        return new SurfaceAccessible(surface);
    // Null tells Qt that this factory does not handle the object, so others get their turn.
    return nullptr;
}

// Qt stamps events in milliseconds: 1500 becomes 1.5.
double seconds(const QMouseEvent* event) { return static_cast<double>(event->timestamp()) / 1000.0; }

} // namespace

ChipSurface::ChipSurface(QWidget* parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(surfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("chipSurface"));
    setAccessibleName(localized("프로세서에 칠하기"));
    setCursor(Qt::CrossCursor);
}

// The widget sits on whole parent points while the square may not, so the fraction moves into
// m_origin. With topLeft (30.6, 20.25) and side 100.5, the corner is (30, 20), the origin (10.6,
// 10.25) and the widget 122 wide: 101 + 20 + 1, the last point leaving room for the fraction. A
// negative side counts as 0.
void ChipSurface::place(QPointF topLeft, double side)
{
    m_side = std::max(0.0, side);
    const int whole = static_cast<int>(std::ceil(m_side));
    const QPoint corner(static_cast<int>(std::floor(topLeft.x())), static_cast<int>(std::floor(topLeft.y())));
    m_origin = QPointF(kMargin, kMargin) + (topLeft - corner);
    setGeometry(corner.x() - kMargin, corner.y() - kMargin, whole + 2 * kMargin + 1, whole + 2 * kMargin + 1);
    m_picture = QImage();
    update();
}

void ChipSurface::setPattern(const ThermalPattern& pattern)
{
    if (pattern == m_pattern)
        return;
    // Taken before the pattern is replaced. A change that leaves the number of painted cells alone
    // repaints but announces nothing.
    const QString before = accessibleValue();
    m_pattern = pattern;
    m_picture = QImage();
    update();
    if (QAccessible::isActive() && accessibleValue() != before) {
        QAccessibleValueChangeEvent event(this, accessibleValue());
        QAccessible::updateAccessibility(&event);
    }
}

QString ChipSurface::accessibleValue() const { return localized("%1$@칸", paintedCells(m_pattern)); }

QString ChipSurface::heartAction() { return localized("하트 찍기"); }

int ChipSurface::paintedCells(const ThermalPattern& pattern)
{
    return static_cast<int>(std::ranges::count_if(pattern.cells, [](std::uint8_t cell) { return cell != 0; }));
}

void ChipSurface::drawPaste(QPainter& painter, const ThermalPattern& pattern, double size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The width of one cell. With a size of 130 and 13 cells a side it is 10, and cell 15 starts
    // at x = 20, y = 10.
    const double a = size / ThermalPattern::kSide;
    QColor dot = Qt::black;
    dot.setAlphaF(0.105f);
    QColor highlight = Qt::white;
    highlight.setAlphaF(0.7f);
    // A pattern with too few cells stops early, without dots for the rest; extra cells are
    // ignored.
    const int count = std::min<int>(static_cast<int>(pattern.cells.size()), ThermalPattern::kCellCount);
    for (int i = 0; i < count; ++i) {
        const double x = (i % ThermalPattern::kSide) * a;
        const double y = (i / ThermalPattern::kSide) * a;
        const std::optional<PasteTint> tint = PasteTint::of(pattern.cells[static_cast<std::size_t>(i)]);
        if (!tint) {
            painter.setBrush(dot);
            painter.drawEllipse(QRectF(x + 0.44 * a, y + 0.44 * a, 0.12 * a, 0.12 * a));
            continue;
        }
        const QRectF body(x + 0.16, y, a - 0.32, a);
        painter.fillPath(RoundedShape::rect(body, 0.25 * a), tint->side);
        // The face is shorter than the body and lifted, so the side colour shows below it. For a
        // 10-point cell it runs from -0.1 to 8.3, leaving 1.7 of the side visible.
        const QRectF face = body.adjusted(0.4, 0.08 * a, -0.4, -0.08 * a).translated(0, -0.09 * a);
        QLinearGradient gradient(body.topLeft(), QPointF(body.center().x(), body.bottom()));
        QColor faded = tint->top;
        faded.setAlphaF(0.75f);
        gradient.setColorAt(0, tint->top);
        gradient.setColorAt(1, faded);
        painter.fillPath(RoundedShape::rect(face, 0.25 * a), gradient);
        painter.fillPath(RoundedShape::rect(QRectF(x + 0.16 * a, y + 0.13 * a, 0.39 * a, 0.13 * a), 0.06 * a), highlight);
    }
}

void ChipSurface::paintEvent(QPaintEvent*)
{
    if (m_side <= 0)
        return;
    const double ratio = devicePixelRatioF();
    if (m_picture.isNull()) {
        // The paste and its soft shadow are drawn once per change of the pattern or size.
        const int pixels = std::max(1, static_cast<int>(std::ceil(m_side * ratio)));
        QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            // The block ends this painter before the canvas is read for the shadow.
            QPainter inner(&canvas);
            inner.scale(ratio, ratio);
            drawPaste(inner, m_pattern, m_side);
        }
        QColor shadow = Palette::ink;
        shadow.setAlphaF(static_cast<float>(kShadowOpacity));
        // The canvas is in device pixels, so the shadow's radius and drop are scaled by the ratio
        // as well.
        const DropShadow cast{shadow, kShadowRadius * ratio, QPointF(0, kShadowDrop * ratio)};
        m_picture = cast.cast(canvas, &m_pictureOrigin);
        m_picture.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    // m_pictureOrigin is in device pixels; dividing by the ratio brings it to widget points, so
    // the paste lands on the square and the shadow spills into the margin.
    painter.drawImage(m_origin - QPointF(m_pictureOrigin) / ratio, m_picture);
}

void ChipSurface::mousePressEvent(QMouseEvent* event)
{
    // The square is half-open: 0 is inside, m_side is not. Presses in the margin are ignored and
    // so pass on to the parent.
    const QPointF location = event->position() - m_origin;
    if (event->button() != Qt::LeftButton || location.x() < 0 || location.y() < 0 || location.x() >= m_side
        || location.y() >= m_side) {
        event->ignore();
        return;
    }
    m_dragging = true;
    emit moved(location, seconds(event));
}

void ChipSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    // Not clamped, so a drag that leaves the square goes on reporting points beyond it.
    emit moved(event->position() - m_origin, seconds(event));
}

void ChipSurface::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go of another button in mid-drag does not end the drag.
    if (!m_dragging || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = false;
    emit released();
}
