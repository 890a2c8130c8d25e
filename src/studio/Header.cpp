/*
 * Lays out the band's controls in one row and keeps them in step with the workbench. Presses go
 * one way: a handler writes the sound switch or the panel to the workbench and redraws nothing
 * itself. Updates come back the other way, through the sound signal to followSound and the shelf
 * signal to followDesk, so changes made elsewhere show here too. setLayoutMetrics resizes the row
 * by the screen's height. The constructor calls all three once, because the signals report only
 * later changes.
 */
#include "studio/Header.h"

#include "desk/Localized.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/PressButton.h"
#include "kit/RoundControl.h"
#include "kit/Symbols.h"
#include "scene/Glyph.h"
#include "scene/Palette.h"
#include "studio/StarCandyChip.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kHeartSide = 28;
constexpr double kChevronSize = 13;
constexpr double kCompactTitleSpacing = 4;
constexpr double kTitleSpacing = 6;
constexpr int kLeastHeight = 44;

// The desk's name between the heart and the chevron; the name shrinks, then is elided,
// when the row is short.
class DeskButton final : public PressButton {
public:
    explicit DeskButton(FrameClock* frames, QWidget* parent) : PressButton(frames, parent)
    {
        // Preferred lets the row squeeze the button down to minimumSizeHint; Fixed holds it at
        // kLeastHeight even in a taller band.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void setName(const QString& name)
    {
        m_name = name;
        setAccessibleName(name);
        // The size hint depends on the name, so the row must lay out again; a repaint alone would
        // squeeze a longer name into the old width.
        updateGeometry();
        update();
    }
    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }
    void setMetrics(double titleSize, double spacing)
    {
        m_titleSize = titleSize;
        m_spacing = spacing;
        updateGeometry();
        update();
    }
    [[nodiscard]] QFont titleFont() const { return Fonts::rounded(m_titleSize, Fonts::Weight::heavy); }

    QSize sizeHint() const override
    {
        // Measured at the full title size and rounded up, so that a lost fraction of a pixel
        // doesn't make the name shrink.
        const double name = QFontMetricsF(titleFont()).horizontalAdvance(m_name);
        return {static_cast<int>(std::ceil(fixedWidth() + name)), kLeastHeight};
    }
    // Leaves the name out, so the row may take all of the name's width but none of the heart's,
    // the chevron's or the gaps'.
    QSize minimumSizeHint() const override { return {static_cast<int>(std::ceil(fixedWidth())), kLeastHeight}; }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        const double middle = bounds.center().y();
        Glyph::paint(painter, QRectF(bounds.left(), middle - kHeartSide / 2, kHeartSide, kHeartSide), Glyph::Kind::heart);
        const QFont chevronFont = Symbols::font(kChevronSize);
        const double chevron = chevronWidth();
        const double nameLeft = bounds.left() + kHeartSide + m_spacing;
        // Bounds narrower than the fixed parts give the name no room instead of a negative width.
        const double nameRoom = std::max(0.0, bounds.width() - fixedWidth());
        // This font serves only to find where the name ends. paintLine gets the unshrunk font and
        // does its own fitting, so both calls need the same room and minimum scale, or the chevron
        // would part from the name.
        const QFont fitted = FittingText::fitted(titleFont(), m_name, nameRoom, Header::kTitleMinimumScale);
        // A name too long even at the minimum scale is elided when drawn but measured in full
        // here: 130 wide in a room of 100 counts as 100, which keeps the chevron inside the
        // button.
        const double nameWidth = std::min(nameRoom, QFontMetricsF(fitted).horizontalAdvance(m_name));
        FittingText::paintLine(painter, QRectF(nameLeft, bounds.top(), nameRoom, bounds.height()), m_name, titleFont(),
                               m_color, Header::kTitleMinimumScale);
        painter.setFont(chevronFont);
        painter.setPen(m_color);
        painter.drawText(QRectF(nameLeft + nameWidth + m_spacing, bounds.top(), chevron, bounds.height()),
                         Qt::AlignCenter, QString(Symbols::glyph(u"chevron.down")));
    }

private:
    [[nodiscard]] double chevronWidth() const
    {
        return QFontMetricsF(Symbols::font(kChevronSize)).horizontalAdvance(Symbols::glyph(u"chevron.down"));
    }
    // Everything but the name: the heart, the chevron and the two gaps.
    [[nodiscard]] double fixedWidth() const { return kHeartSide + chevronWidth() + 2 * m_spacing; }

    QString m_name;
    QColor m_color = Palette::ink;
    double m_titleSize = Header::kTitle;
    double m_spacing = kTitleSpacing;
};

} // namespace

Header::Header(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("header"));
    Workbench& game = *services.game;

    auto* desk = new DeskButton(services.frames, this);
    desk->setObjectName(QStringLiteral("shelf"));
    desk->setAccessibleDescription(localized("책상 이름을 바꾸거나 다른 책상을 열어요."));
    connect(desk, &QAbstractButton::clicked, this, [this] { openPanel(Panel::collection); });
    m_deskButton = desk;

    m_chip = new StarCandyChip(services, this);
    m_sound = new RoundControl(QStringLiteral("speaker.wave.2.fill"), QString(), kControl, services.frames, this);
    m_sound->setObjectName(QStringLiteral("sound"));
    connect(m_sound, &QAbstractButton::clicked, this, &Header::toggleSound);
    m_settings = new RoundControl(QStringLiteral("gearshape.fill"), localized("설정"), kControl, services.frames, this);
    m_settings->setObjectName(QStringLiteral("settings"));
    connect(m_settings, &QAbstractButton::clicked, this, [this] { openPanel(Panel::settings); });

    m_row->addWidget(m_deskButton);
    // The spacer takes the row's spare width, which holds the desk button at the left and the
    // other controls at the right.
    m_row->addSpacerItem(new QSpacerItem(kLeastGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_row->addWidget(m_chip);
    // The round controls are spaced by their frames; their shadows reach past them.
    m_row->addItem(m_sound->frameItem());
    m_row->addItem(m_settings->frameItem());

    connect(&game.feedback(), &Feedback::soundChanged, this, &Header::followSound);
    connect(&game, &Workbench::shelfChanged, this, &Header::followDesk);
    // Only the height is read, so a width of 0 will do. kTallFrom itself counts as tall, so the
    // row starts with the roomy sizes.
    setLayoutMetrics(Layout(QSizeF(0, Layout::kTallFrom)));
    followSound();
    followDesk();
}

void Header::setLayoutMetrics(const Layout& layout)
{
    m_layout = layout;
    const double height = layout.size().height();
    const bool belowTall = height < Layout::kTallFrom;
    // Padding has its own threshold, kMediumFrom; spacing, title and controls change together at
    // kTallFrom.
    const int padding = static_cast<int>(height < Layout::kMediumFrom ? kCompactPadding : kPadding);
    m_row->setContentsMargins(padding, 0, padding, 0);
    m_row->setSpacing(static_cast<int>(belowTall ? kCompactSpacing : kSpacing));
    // The member is a plain QWidget because DeskButton is local to this source file. The
    // constructor stores nothing else in it, which is what the cast relies on.
    static_cast<DeskButton*>(m_deskButton)
        ->setMetrics(belowTall ? kCompactTitle : kTitle, belowTall ? kCompactTitleSpacing : kTitleSpacing);

    const double side = belowTall ? kCompactControl : kControl;
    m_sound->setSide(side);
    m_settings->setSide(side);
}

void Header::toggleSound()
{
    Feedback& feedback = m_services.game->feedback();
    // The switch stores itself (when the workbench has a preferences store) and brings the
    // audio in line; the cue comes after it, so it is heard only when sound was turned on.
    feedback.setSound(!feedback.sound());
    feedback.play(Cue::select);
}

void Header::openPanel(Panel panel)
{
    m_services.game->feedback().play(Cue::select);
    m_services.game->setPanel(panel);
}

void Header::followSound()
{
    const bool on = m_services.game->feedback().sound();
    // The symbol shows the present state while the label names what a press will do: with sound
    // on, waves are drawn and the label offers to turn it off.
    m_sound->setSymbol(on ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("speaker.slash.fill"));
    m_sound->setLabel(on ? localized("소리 끄기") : localized("소리 켜기"));
}

void Header::followDesk()
{
    // A shelf change may be a rename, another desk or a new mood, so name and colour are both read
    // afresh.
    const Desk desk = m_services.game->currentDesk();
    auto* button = static_cast<DeskButton*>(m_deskButton);
    button->setName(desk.name);
    button->setColor(desk.mood == Mood::night ? Palette::cream : Palette::ink);
}

