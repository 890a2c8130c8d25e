/*
 * Shows one desk as a row and turns presses on it into signals. setDesk is where the data comes
 * in: it stores the desk and passes the name, summary text and thumbnail to the large button,
 * which wraps, measures and paints them itself. Clicks travel the other way, as signals that carry
 * the stored desk. Measuring and painting of the button go through the same helpers for line
 * breaks and text height, so the height the layout grants matches what is drawn. The row paints
 * its own background beneath the two buttons.
 */
#include "panels/DeskRow.h"

#include "desk/Localized.h"
#include "kit/Fonts.h"
#include "kit/KoreanWrap.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "scene/Palette.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNameLines = 2;

QFont nameFont() { return Type::heading.font(); }
QFont summaryFont() { return Type::footnote.font(); }

// The row's main button: thumbnail, then the name over the summary line.
class DeskButton final : public PressButton {
public:
    DeskButton(FrameClock* frames, QWidget* parent) : PressButton(frames, parent)
    {
        setObjectName(QStringLiteral("selectDesk"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setFocusPolicy(Qt::StrongFocus);
    }

    // A new name may wrap to a different number of lines, which changes the height for a given
    // width, so updateGeometry has the layout ask again. The update call covers content that
    // changes without a change of size.
    void setContent(const QString& name, const QString& summary, const QImage& thumbnail)
    {
        m_name = name;
        m_summary = summary;
        m_thumbnail = thumbnail;
        setAccessibleName(name);
        setAccessibleDescription(summary);
        updateGeometry();
        update();
    }

    // Wraps the name and caps it at kNameLines. With three wrapped lines, the first is kept, and
    // the second and third are joined with a space and elided to the width, giving two lines. The
    // width is held at 1 or more for the wrapping, so a very narrow button still gets a usable
    // value.
    [[nodiscard]] QStringList nameLines(double width) const
    {
        const QFontMetricsF metrics(nameFont());
        QStringList lines = KoreanWrap::lines(m_name, metrics, std::max(1.0, width));
        if (lines.size() > kNameLines) {
            // What does not fit on the second line is elided there.
            const QString rest = lines.mid(kNameLines - 1).join(u' ');
            lines = lines.mid(0, kNameLines - 1);
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
        }
        return lines;
    }

    [[nodiscard]] double textWidth() const
    {
        return std::max(1.0, width() - DeskRow::kThumbnail.width() - DeskRow::kLabelSpacing);
    }

    // Name lines, one gap and a single summary line. heightForWidth and paintLabel both rely on
    // this sum, so a change to the drawn text has to be made here too.
    [[nodiscard]] double textHeight(double width) const
    {
        return nameLines(width).size() * QFontMetricsF(nameFont()).height() + DeskRow::kTextSpacing
             + QFontMetricsF(summaryFont()).height();
    }

    bool hasHeightForWidth() const override { return true; }
    // The taller of thumbnail and text decides. At width 300 the text gets 300 - 108 - 13 = 179;
    // if its height comes to 71, the thumbnail's 98.2 wins and the result is rounded up to 99.
    int heightForWidth(int width) const override
    {
        const double text = std::max(1.0, width - DeskRow::kThumbnail.width() - DeskRow::kLabelSpacing);
        return static_cast<int>(std::ceil(std::max(DeskRow::kThumbnail.height(), textHeight(text))));
    }
    QSize sizeHint() const override { return {300, heightForWidth(300)}; }
    // Leaves 40 for the text beside the thumbnail, 161 in width; longer text is elided.
    QSize minimumSizeHint() const override
    {
        return {static_cast<int>(DeskRow::kThumbnail.width() + DeskRow::kLabelSpacing + 40),
                static_cast<int>(std::ceil(DeskRow::kThumbnail.height()))};
    }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        const QRectF thumbnail(bounds.left(), bounds.center().y() - DeskRow::kThumbnail.height() / 2,
                               DeskRow::kThumbnail.width(), DeskRow::kThumbnail.height());
        // Without an image the space stays reserved, so the text keeps its place.
        if (!m_thumbnail.isNull())
            painter.drawImage(thumbnail, m_thumbnail);

        const double left = thumbnail.right() + DeskRow::kLabelSpacing;
        const double width = std::max(1.0, bounds.right() - left);
        const QStringList lines = nameLines(width);
        const QFontMetricsF name(nameFont());
        const QFontMetricsF summary(summaryFont());
        // The text block is centred as a whole, so a one-line name sits lower than the first line
        // of a two-line name.
        double y = bounds.center().y() - textHeight(width) / 2;
        painter.setFont(nameFont());
        painter.setPen(Palette::ink);
        for (const QString& line : lines) {
            // drawText with a point takes the baseline, hence the ascent added to the top of the
            // line.
            painter.drawText(QPointF(left, y + name.ascent()), line);
            y += name.height();
        }
        y += DeskRow::kTextSpacing;
        painter.setFont(summaryFont());
        painter.setPen(Palette::cocoa);
        painter.drawText(QPointF(left, y + summary.ascent()), summary.elidedText(m_summary, Qt::ElideRight, width));
    }

private:
    QString m_name;
    QString m_summary;
    QImage m_thumbnail;
};

class DeleteButton final : public PressButton {
public:
    DeleteButton(FrameClock* frames, QWidget* parent) : PressButton(frames, parent)
    {
        setObjectName(QStringLiteral("deleteDesk"));
        setFixedSize(DeskRow::kDeleteSize);
    }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        painter.setFont(Symbols::font(20));
        painter.setPen(Palette::cocoa);
        painter.drawText(bounds, Qt::AlignCenter, QString(Symbols::glyph(u"trash")));
    }
};

} // namespace

DeskRow::DeskRow(FrameClock* frames, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(kSpacing);
    m_select = new DeskButton(frames, this);
    row->addWidget(m_select, 1);
    m_delete = new DeleteButton(frames, this);
    row->addWidget(m_delete, 0, Qt::AlignVCenter);
    // The desk is read from m_desk at the moment of the click, so a row given another desk later
    // reports that one without reconnecting.
    connect(m_select, &QAbstractButton::clicked, this, [this] { emit selectClicked(m_desk); });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { emit deleteClicked(m_desk); });
}

void DeskRow::setDesk(const Desk& desk, const QImage& thumbnail, bool current, bool deletable)
{
    m_desk = desk;
    m_thumbnail = thumbnail;
    m_current = current;
    setObjectName(desk.id.toString(QUuid::WithoutBraces));
    // The cast holds because the constructor puts a DeskButton in m_select; the header knows just
    // PressButton, as the class is local here.
    static_cast<DeskButton*>(m_select)->setContent(desk.name, summary(desk), thumbnail);
    m_delete->setAccessibleName(localized("%1$@ 삭제", desk.name));
    m_delete->setToolTip(m_delete->accessibleName());
    // A hidden widget takes no room in a box layout, so the select button widens into the free
    // space.
    m_delete->setVisible(deletable);
    update();
}

// Three parts, two desk-top items and one wall item on an unpowered desk give "부품 3/8 · 소품 2 · 벽
// 1". A powered desk shows the finished build text in place of the part count. The empty text
// needs both no parts and no placed decor.
QString DeskRow::summary(const Desk& desk)
{
    const auto parts = static_cast<std::int64_t>(desk.components.size());
    const auto deskTop = static_cast<std::int64_t>(desk.placedDeskTopDecor().size());
    const auto wall = static_cast<std::int64_t>(desk.placedWallDecor().size());
    if (parts == 0 && deskTop + wall == 0)
        return localized("빈 책상");
    const QString build = desk.powered ? localized("조립 완료") : localized("부품 %1$@/8", parts);
    return build + QStringLiteral(" · ") + localized("소품 %1$@ · 벽 %2$@", deskTop, wall);
}

void DeskRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = Palette::sand;
    fill.setAlphaF(static_cast<float>(kFillOpacity));
    const QRectF bounds = rect();
    painter.fillPath(RoundedShape::rect(bounds, kRadius), fill);
    if (m_current) {
        QPen pen(Palette::tangerine, kOutline);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(RoundedShape::insetBorder(bounds, kRadius, kOutline));
    }
}
