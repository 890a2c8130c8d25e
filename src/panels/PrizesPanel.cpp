/*
 * Spends stars on a hardware model, plays its reveal and shows which models are owned. The
 * sections are built once and then refilled from the workbench's prize books. draw() sets
 * m_rolled, which swaps the draw section for the result; startReveal() rocks the machine until
 * reveal() sets m_revealed and blends the prize in, and accept() clears both. animate() turns this
 * state into a frame for the card and keeps a timeline running while something moves. The fields
 * have to be set before the refresh calls, which read them to decide what is visible.
 */
#include "panels/PrizesPanel.h"

#include "desk/Clock.h"
#include "desk/Hardware.h"
#include "desk/Localized.h"
#include "desk/Shelf.h"
#include "kit/ActionButton.h"
#include "kit/CapsuleButton.h"
#include "kit/FittingLabel.h"
#include "kit/Fonts.h"
#include "kit/PanelPage.h"
#include "kit/RoundedShape.h"
#include "kit/SpriteLabel.h"
#include "kit/StyledLabel.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "panels/DigitLabel.h"
#include "scene/ArtCaches.h"
#include "scene/Blur.h"
#include "scene/CubicBezier.h"
#include "scene/DropShadow.h"
#include "scene/FrameClock.h"
#include "scene/Glyph.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "scene/Pop.h"
#include "scene/Sprite.h"
#include "workbench/Feedback.h"
#include "workbench/Scheduler.h"
#include "workbench/Workbench.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Instant = Spring::Instant;

constexpr QColor kGlowInner = Palette::prizeGlowInner;
constexpr QColor kGlowOuter = Palette::prizeGlowOuter;
constexpr QColor kLatestFill = Palette::highlight;

// Signed: an instant before the start gives a negative result, which machineAngle() tests for.
double seconds(Instant from, Instant to) { return std::chrono::duration<double>(to - from).count(); }

// "%lld / %lld": two counts, never localized word by word.
QString countText(std::size_t part, std::size_t whole)
{
    // The casts settle which overload of arg() is used, whatever type std::size_t is on the
    // platform. Counts of 3 and 24 give "3 / 24".
    return QStringLiteral("%1 / %2").arg(static_cast<qulonglong>(part)).arg(static_cast<qulonglong>(whole));
}

// A pixel glyph in a fixed square.
class GlyphLabel final : public QWidget {
public:
    GlyphLabel(Glyph::Kind kind, int side, QWidget* parent) : QWidget(parent), m_kind(kind)
    {
        setFixedSize(side, side);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Glyph::paint(painter, QRectF(rect()), m_kind);
    }

private:
    Glyph::Kind m_kind;
};

} // namespace

namespace prizes {

// The stage of the draw: a warm glow with six little decorations, a floor shadow, and
// either the prize machine or the drawn model. It reads everything it draws from the page.
class RevealCard final : public QWidget {
public:
    // One small glyph on the stage. It is turned about its own middle, clockwise for positive
    // degrees, and its offset runs from the card's centre with y pointing down.
    struct Decoration {
        Glyph::Kind kind;
        double side;
        double degrees;
        QPointF offset;
    };
    static constexpr std::array<Decoration, 6> kDecorations{{
        {Glyph::Kind::star, 17, -13, {-110, -40}},
        {Glyph::Kind::star, 24, 17, {-93, 17}},
        {Glyph::Kind::star, 17, -13, {-109, 58}},
        {Glyph::Kind::heart, 24, 17, {101, -54}},
        {Glyph::Kind::star, 17, -13, {116, 11}},
        {Glyph::Kind::heart, 24, 17, {101, 55}},
    }};
    static constexpr double kRadius = 25;
    // Radii from the card's centre. The inner colour is flat up to kGlowStart and blends into the
    // outer one at kGlowEnd; past that the outer colour carries on to the card's edge.
    static constexpr double kGlowStart = 8;
    static constexpr double kGlowEnd = 193;
    // The ellipse before it is blurred. kShadowDrop is how far its centre lies below the card's.
    static constexpr QSizeF kShadow{124, 13};
    static constexpr double kShadowDrop = 69;
    static constexpr double kShadowOpacity = 0.17;
    static constexpr double kShadowBlur = 4;
    // The boxes the art has to fit, not the size it is drawn at: fitted() keeps each picture's
    // proportions inside them.
    static constexpr QSizeF kMachine{167, 163};
    static constexpr QSizeF kPrize{156, 141};
    static constexpr double kPrizeShadowOpacity = 0.24;
    static constexpr double kPrizeShadowBlur = 4;
    static constexpr double kPrizeShadowDrop = 9;
    static constexpr double kBurstRise = 20;

    // What changes from one paint to the next. animate() fills a new frame each time, so the card
    // keeps no timing of its own. The burst's start and the instant in at both come from the frame
    // clock.
    struct Frame {
        double angle = 0;
        // 0: only the machine; 1: only the prize.
        double progress = 0;
        QString prizeArt;
        std::optional<Pop> burst;
        Date at;
    };

    RevealCard(SpriteCache& art, QWidget* parent) : QWidget(parent), m_artCache(&art)
    {
        setFixedHeight(PrizesPanel::kCardHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(QString());
    }

    // Takes the next frame to paint. The name hides QWidget::show() for callers that hold a
    // RevealCard pointer. Since update() only asks for a repaint, several calls before the next
    // paint event leave just the last frame to be drawn.
    void show(Frame frame)
    {
        m_frame = std::move(frame);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF bounds(rect());
        const QPointF centre = bounds.center();

        QRadialGradient glow(centre, kGlowEnd);
        // Gradient stops run from 0 to 1, so the start radius is given as a share of the end
        // radius: 8 / 193 is about 0.041.
        glow.setColorAt(kGlowStart / kGlowEnd, kGlowInner);
        glow.setColorAt(1, kGlowOuter);
        painter.fillPath(RoundedShape::rect(bounds, kRadius), glow);

        for (const Decoration& decoration : kDecorations) {
            // The saved state lasts for one pass of the loop, so each decoration is placed from
            // the card's centre and not from where the one before it was moved and turned.
            PainterState state(painter);
            painter.translate(centre + decoration.offset);
            painter.rotate(decoration.degrees);
            Glyph::paint(painter, QRectF(-decoration.side / 2, -decoration.side / 2, decoration.side, decoration.side),
                         decoration.kind);
        }

        // Painted before the machine and the prize, so that both stand on top of it.
        paintFloorShadow(painter, centre);

        const double progress = m_frame.progress;
        // Strictly between 0 and 1 both pictures are painted, the machine fading out beneath the
        // prize. At 0.25 the machine has an opacity of 0.75 and the prize 0.25.
        if (progress < 1) {
            PainterState state(painter);
            const QRectF box(centre - QPointF(kMachine.width() / 2, kMachine.height() / 2), kMachine);
            const QPointF pivot(box.center().x(), box.bottom());
            const double scale = 1 + (PrizesPanel::kMachineTo - 1) * progress;
            // Opacity has to stay within 0 to 1, so a spring value outside that range is clamped
            // here, while the scale is left to follow it.
            painter.setOpacity(std::clamp(1 - progress, 0.0, 1.0));
            // Painter transforms reach the art in the reverse order of these calls: it is first
            // turned about the middle of its bottom edge, then scaled about its centre. With the
            // two groups swapped, the scaled picture would no longer turn about its own foot.
            painter.translate(box.center());
            painter.scale(scale, scale);
            painter.translate(-box.center());
            painter.translate(pivot);
            painter.rotate(m_frame.angle);
            painter.translate(-pivot);
            paintFitted(painter, QStringLiteral("prize-machine"), box);
        }
        if (progress > 0 && !m_frame.prizeArt.isEmpty()) {
            PainterState state(painter);
            const QRectF box(centre - QPointF(kPrize.width() / 2, kPrize.height() / 2), kPrize);
            // Grows from kPrizeFrom to full size. The painter does the scaling, so the picture
            // kept by paintPrize() serves every step of the reveal.
            const double scale = PrizesPanel::kPrizeFrom + (1 - PrizesPanel::kPrizeFrom) * progress;
            painter.setOpacity(std::clamp(progress, 0.0, 1.0));
            painter.translate(box.center());
            painter.scale(scale, scale);
            painter.translate(-box.center());
            paintPrize(painter, box);
        }
        // Comes last to lie over the prize. The transforms above have been undone by now, so the
        // point is in the card's own coordinates.
        if (m_frame.burst)
            m_frame.burst->paint(painter, centre - QPointF(0, kBurstRise), m_frame.at);
    }

private:
    static QRectF fitted(QSizeF art, const QRectF& box)
    {
        // Changes the copy passed in, not the caller's size. Art of 200 by 100 in the 167 by 163
        // box becomes 167 by 83.5, which leaves 39.75 free above and below.
        art.scale(box.size(), Qt::KeepAspectRatio);
        return {box.center() - QPointF(art.width() / 2, art.height() / 2), art};
    }

    void paintFitted(QPainter& painter, const QString& name, const QRectF& box) const
    {
        const Sprite sprite(name, *m_artCache);
        if (!sprite.isEmpty())
            sprite.paint(painter, fitted(sprite.size(), box));
    }

    void paintFloorShadow(QPainter& painter, QPointF centre)
    {
        const double ratio = devicePixelRatioF();
        // The blurred ellipse is kept between paints and made again only when the pixel ratio
        // changes, for instance on another display. Otherwise each animation frame would pay for a
        // blur.
        if (m_shadow.isNull() || m_shadowRatio != ratio) {
            // Room on each side for the blur to spread, in device pixels like the rest of the
            // image. At a ratio of 2 the ellipse takes 248 by 26 pixels and the image is two
            // margins larger each way. Without the margin the soft edge would be cut off.
            const int margin = Blur::reach(kShadowBlur * ratio);
            QImage image(QSize(static_cast<int>(std::ceil(kShadow.width() * ratio)) + 2 * margin,
                               static_cast<int>(std::ceil(kShadow.height() * ratio)) + 2 * margin),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                // The braces end this painter before the blur: nothing should still be painting on
                // the image when its pixels are processed.
                QPainter shape(&image);
                shape.setRenderHint(QPainter::Antialiasing);
                shape.setPen(Qt::NoPen);
                shape.setBrush(Palette::rust);
                shape.drawEllipse(QRectF(margin, margin, kShadow.width() * ratio, kShadow.height() * ratio));
            }
            Blur::apply(image, kShadowBlur * ratio);
            image.setDevicePixelRatio(ratio);
            m_shadow = image;
            m_shadowRatio = ratio;
        }
        // Back from device pixels to the widget's units. The margins are equal on opposite sides,
        // so centring the whole image centres the ellipse too.
        const QSizeF size = QSizeF(m_shadow.size()) / m_shadowRatio;
        PainterState state(painter);
        // The kept image is at full strength; its opacity is applied only here.
        painter.setOpacity(kShadowOpacity);
        painter.drawImage(QRectF(centre + QPointF(0, kShadowDrop) - QPointF(size.width() / 2, size.height() / 2), size),
                          m_shadow);
    }

    void paintPrize(QPainter& painter, const QRectF& box)
    {
        const double ratio = devicePixelRatioF();
        // The box has the size of kPrize at each call, so the picture with its shadow depends on
        // the art's name and the pixel ratio alone. Fading and growing are left to the caller's
        // painter and don't make it stale.
        if (m_prizeName != m_frame.prizeArt || m_prizeRatio != ratio) {
            // Both keys are stored before the art is looked up. A name without art therefore isn't
            // tried again at each paint: its null image ends the method further down.
            m_prizeName = m_frame.prizeArt;
            m_prizeRatio = ratio;
            m_prizeImage = QImage();
            const Sprite sprite(m_prizeName, *m_artCache);
            if (!sprite.isEmpty()) {
                // Fitted at the origin because only the size is wanted here. The place on the card
                // is worked out at each paint.
                const QRectF art = fitted(sprite.size(), QRectF(QPointF(), box.size()));
                QImage image((art.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                {
                    QPainter canvas(&image);
                    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
                    sprite.paint(canvas, QRectF(QPointF(), QSizeF(image.size())));
                }
                // The shadow is cast in device pixels, so blur and drop grow with the ratio: at 2
                // the drop of 9 becomes 18 pixels. The opacity of 0.24 becomes an alpha of 61.
                const DropShadow shadow{QColor(Palette::rust.red(), Palette::rust.green(), Palette::rust.blue(),
                                               static_cast<int>(std::lround(255 * kPrizeShadowOpacity))),
                                        kPrizeShadowBlur * ratio, QPointF(0, kPrizeShadowDrop * ratio)};
                m_prizeImage = shadow.cast(image, &m_prizeOrigin);
                m_prizeArtSize = art.size();
            }
        }
        if (m_prizeImage.isNull())
            return;
        // The stored size was already fitted to a box of the same size, so this call only centres
        // it.
        const QRectF art = fitted(m_prizeArtSize, box);
        // Moving the corner back by the origin, converted from pixels to the widget's units, puts
        // the art itself at its fitted place and lets the shadow extend around it.
        const QPointF topLeft = art.topLeft() - QPointF(m_prizeOrigin) / ratio;
        painter.drawImage(QRectF(topLeft, QSizeF(m_prizeImage.size()) / ratio), m_prizeImage);
    }

    SpriteCache* m_artCache;
    Frame m_frame;
    // From here on, the two prepared pictures and the keys they were made for. No display has a
    // pixel ratio of 0, so the first paint that needs a picture makes it.
    QImage m_shadow;
    double m_shadowRatio = 0;
    QString m_prizeName;
    double m_prizeRatio = 0;
    QImage m_prizeImage;
    QPoint m_prizeOrigin;
    QSizeF m_prizeArtSize;
};

// Ten capsules, one per candy of the price; the one being earned fills with the seconds.
class SegmentBar final : public QWidget {
public:
    static constexpr double kSpacing = 4;
    static constexpr int kHeight = 9;

    explicit SegmentBar(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(kHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(QString());
    }

    void setProgress(double progress)
    {
        // The page's timer comes through here every second. The same book gives exactly the same
        // number, so a plain comparison is enough to avoid a needless repaint.
        if (progress == m_progress)
            return;
        m_progress = progress;
        update();
    }
    [[nodiscard]] double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // There is one gap fewer than there are segments. With ten segments and a width of 276,
        // the gaps take 36 and each segment is 24 wide.
        const double segment = (width() - kSpacing * (PrizesPanel::kSegments - 1)) / PrizesPanel::kSegments;
        for (int index = 0; index < PrizesPanel::kSegments; ++index) {
            const QRectF bounds(index * (segment + kSpacing), 0, segment, height());
            // The empty capsule is painted at full width first, so the coloured one only has to
            // cover its share from the left.
            painter.fillPath(RoundedShape::capsule(bounds), Palette::sand);
            const double fill = PrizesPanel::segmentFill(m_progress, index);
            if (fill > 0)
                painter.fillPath(RoundedShape::capsule(QRectF(bounds.topLeft(), QSizeF(segment * fill, height()))),
                                 Palette::tangerine);
        }
    }

private:
    double m_progress = 0;
};

// The card of the latest draw: its art, "최근에 뽑은 부품" and the part and model names.
class LatestCard final : public QWidget {
public:
    static constexpr int kPadding = 12;
    static constexpr double kRadius = 14;

    LatestCard(SpriteCache& art, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("latest"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        m_art = new SpriteLabel(QString(), QSize(49, 40), art, this);
        row->addWidget(m_art);
        auto* column = new QVBoxLayout();
        column->setSpacing(4);
        m_caption = makeStyledLabel(localized("최근에 뽑은 부품"), Type::caption.bold().font(), Palette::rust, this);
        m_name = new FittingLabel(QString(), Type::callout.bold().font(), Palette::ink, 1, this);
        column->addWidget(m_caption);
        column->addWidget(m_name);
        row->addLayout(column, 1);
    }

    void setKey(const HardwareKey& key)
    {
        const std::vector<Item>& models = Hardware::items(key.part);
        const int option = static_cast<int>(key.option);
        // An option past the end of the part's list gives an empty name instead of a read beyond
        // it. The art name and the part's title are set all the same.
        const QString name = option < static_cast<int>(models.size()) ? models[static_cast<std::size_t>(option)].name
                                                                       : QString();
        m_art->setName(artName(key.part, option));
        m_name->setText(title(key.part) + QStringLiteral(" · ") + name);
        // Joins the painted texts into one name for assistive technology. It is built from the
        // labels, so it has to follow the new text of m_name.
        setAccessibleName(m_caption->text() + QStringLiteral(", ") + m_name->text());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(RoundedShape::rect(QRectF(rect()), kRadius), kLatestFill);
    }

private:
    SpriteLabel* m_art;
    QLabel* m_caption;
    FittingLabel* m_name;
};

// One model of the collection: its art when owned, a lock when not.
class ModelCell final : public QWidget {
public:
    static constexpr int kSide = 40;
    static constexpr int kMinimumWidth = 28;
    static constexpr double kRadius = 9;
    static constexpr double kInset = 3;

    ModelCell(const HardwareKey& key, SpriteCache& art, QWidget* parent) : QWidget(parent), m_key(key), m_art(&art)
    {
        setObjectName(QStringLiteral("cell-") + key.id());
        // The height is fixed while the width may shrink from 40 to 28, so a long row narrows its
        // cells before it asks for more room.
        setFixedHeight(kSide);
        setMinimumWidth(kMinimumWidth);
        setMaximumWidth(kSide);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // The preferred width equals the fixed height, which makes a cell square wherever the row has
    // space for it.
    QSize sizeHint() const override { return {kSide, kSide}; }
    [[nodiscard]] const HardwareKey& key() const { return m_key; }
    [[nodiscard]] bool isOwned() const { return m_owned; }

    void setOwned(bool owned)
    {
        m_owned = owned;
        const std::vector<Item>& models = Hardware::items(m_key.part);
        // The option is used as an index without a check, so the key has to name an existing
        // model. buildCollection() ensures this by making its cells from the same list.
        const QString name = models[static_cast<std::size_t>(m_key.option)].name;
        setAccessibleName(owned ? localized("%1$@ 보유", name) : localized("%1$@ 잠김", name));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF bounds(rect());
        QColor fill = Palette::sand;
        fill.setAlphaF(m_owned ? 0.86F : 0.56F);
        painter.fillPath(RoundedShape::rect(bounds, kRadius), fill);
        if (m_owned) {
            const Sprite sprite(artName(m_key.part, static_cast<int>(m_key.option)), *m_art);
            // An owned model without art shows just its tile. It must not fall through to the
            // lock, which would mark it as missing.
            if (sprite.isEmpty())
                return;
            QSizeF art = sprite.size();
            const QRectF box = bounds.adjusted(kInset, kInset, -kInset, -kInset);
            art.scale(box.size(), Qt::KeepAspectRatio);
            sprite.paint(painter, QRectF(box.center() - QPointF(art.width() / 2, art.height() / 2), art));
            return;
        }
        QColor lock = Palette::cocoa;
        lock.setAlphaF(0.72F);
        painter.setPen(lock);
        painter.setFont(Symbols::font(12));
        painter.drawText(bounds, Qt::AlignCenter, QString(Symbols::glyph(u"lock.fill")));
    }

private:
    HardwareKey m_key;
    SpriteCache* m_art;
    // Holds until the first refreshCollection(), which the page's constructor runs.
    bool m_owned = false;
};

} // namespace prizes

using prizes::LatestCard;
using prizes::ModelCell;
using prizes::RevealCard;
using prizes::SegmentBar;

// Builds the sections from top to bottom, connects the updates and then fills everything once. The
// refresh calls have to follow all three builders because they write to the widgets made there;
// refresh() also makes the draw button, which no builder does.
PrizesPanel::PrizesPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("prizesPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_page = new PanelPage(this);
    m_page->setObjectName(QStringLiteral("prizesPage"));
    m_page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(m_page);
    QVBoxLayout* column = m_page->column();
    column->setSpacing(kPageSpacing);
    column->setContentsMargins(kSideMargin, kEndMargin, kSideMargin, kEndMargin);

    m_card = new RevealCard(m_services.art->sprites(), m_page->content());
    m_card->setObjectName(QStringLiteral("revealCard"));
    column->addWidget(m_card);
    buildDrawSection(column);
    buildResultSection(column);
    buildCollection(column);
    column->addStretch(1);

    // A changed shelf can alter the balance, the stars left after a draw and the owned models, so
    // all parts are read again. Passing this as the context ends the connection together with the
    // page.
    connect(m_services.game, &Workbench::shelfChanged, this, [this] {
        refresh();
        refreshResult();
        refreshCollection();
    });
    // The balance counts visible time that is not credited yet, so it is read again every second.
    auto* timer = new QTimer(this);
    timer->setInterval(1000);
    // Time alone changes nothing but the draw section, which reads projection(). The result and
    // the collection read stored() and wait for shelfChanged.
    connect(timer, &QTimer::timeout, this, &PrizesPanel::refresh);
    timer->start();

    refresh();
    refreshResult();
    refreshCollection();
    animate();
}

// A callback the scheduler still holds then does nothing when it runs: its task is cancelled and
// its QPointer is null.
PrizesPanel::~PrizesPanel()
{
    // The page going away ends a reveal that is still waiting.
    if (m_revealTask)
        m_revealTask->cancel();
}

// ---- rules ---------------------------------------------------------------------------

bool PrizesPanel::isAllCollected(const PrizeBook& book)
{
    // Compares counts, not ids. This relies on the book holding each owned id once and no id that
    // is missing from HardwareKey::all().
    return book.owned.size() == HardwareKey::all().size();
}

bool PrizesPanel::canDraw(const PrizeBook& book)
{
    // Only whole stars count: a book one second short of the price cannot draw yet. A full
    // collection rules a draw out at any balance.
    return !isAllCollected(book) && book.stars >= PrizeBook::kDrawPrice;
}

double PrizesPanel::drawProgress(const PrizeBook& book)
{
    const double price = static_cast<double>(PrizeBook::kDrawPrice);
    // The fraction is in seconds towards the next star. With a price of 10, 4 stars and 30 seconds
    // give (0.5 + 4) / 10 = 0.45. Stars beyond the price leave the result at 1.
    return std::min((book.fraction / 60 + static_cast<double>(book.stars)) / price, 1.0);
}

int PrizesPanel::secondsToNextDraw(const PrizeBook& book)
{
    // At 60 seconds a star, a price of 10 with 9 stars and 12.5 seconds leaves 60 - 12.5 = 47.5.
    // Rounding up makes that 48, so the countdown doesn't reach zero while time is still missing.
    const double missing = static_cast<double>(PrizeBook::kDrawPrice - book.stars) * 60 - book.fraction;
    const double whole = std::ceil(missing);
    // A balance above the price gives a negative number, which becomes 0. Clamping while the value
    // is still a double also keeps the conversion to int in range.
    return static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(PrizeBook::kDrawPrice * 60)));
}

QString PrizesPanel::countdown(const PrizeBook& book)
{
    // Has to be tested first: canDraw() is false for a full collection, so the countdown would be
    // shown for a draw that cannot happen.
    if (isAllCollected(book))
        return localized("수집 완료");
    if (canDraw(book))
        return localized("준비 완료");
    // Minutes and seconds with two digits each: 75 seconds read 01:15.
    const int left = secondsToNextDraw(book);
    return localized("뽑기까지 %1$@", QString::asprintf("%02d:%02d", left / 60, left % 60));
}

double PrizesPanel::segmentFill(double progress, int index)
{
    // Scales the progress to segments and takes off those to the left. With ten segments, 0.45
    // gives 4.5: index 3 is clamped from 1.5 to 1, index 4 gets 0.5 and index 5 is clamped from
    // -0.5 to 0.
    return std::clamp(progress * kSegments - index, 0.0, 1.0);
}

// ---- building ------------------------------------------------------------------------

void PrizesPanel::buildDrawSection(QVBoxLayout* column)
{
    // The section and its column are kept as members because setDrawButton() adds to them long
    // after this method has returned.
    m_drawSection = new QWidget(m_page->content());
    m_drawSection->setObjectName(QStringLiteral("drawSection"));
    m_drawColumn = new QVBoxLayout(m_drawSection);
    m_drawColumn->setContentsMargins(0, 0, 0, 0);
    m_drawColumn->setSpacing(kDrawSpacing);

    auto* balanceRow = new QHBoxLayout();
    balanceRow->setSpacing(6);
    balanceRow->addWidget(new GlyphLabel(Glyph::Kind::candy, 26, m_drawSection));
    // Even digits keep the balance and the countdown still while their figures change.
    m_balance = new DigitLabel(QString(), Type::prominent.font(), Palette::ink, m_drawSection);
    m_balance->setObjectName(QStringLiteral("starBalance"));
    m_balance->setMinimumScale(kBalanceMinimumScale);
    m_balance->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nextDraw = new DigitLabel(QString(), Type::body.bold().font(), Palette::rust, m_drawSection);
    m_nextDraw->setObjectName(QStringLiteral("nextDraw"));
    m_nextDraw->setMinimumScale(kBalanceMinimumScale);
    m_nextDraw->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balanceRow->addWidget(m_balance, 1);
    balanceRow->addWidget(m_nextDraw);
    m_drawColumn->addLayout(balanceRow);

    // Stands in for the bar, the hint, the button and the odds once the collection is full.
    // refresh() shows either this text or those four.
    m_complete = new WrappedLabel(localized("부품을 모두 모았어요! 어느 책상에서든 마음껏 바꿔 보세요."),
                                  Type::callout.font(), Palette::cocoa, m_drawSection);
    m_complete->setObjectName(QStringLiteral("allCollected"));
    m_complete->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_drawColumn->addWidget(m_complete);

    m_segments = new SegmentBar(m_drawSection);
    m_segments->setObjectName(QStringLiteral("drawProgress"));
    m_drawColumn->addWidget(m_segments);

    m_hint = new WrappedLabel(localized("작업실이나 미니 책상이 화면에 보이면\n다른 앱을 쓰는 동안에도 1분에 1개씩 쌓여요."),
                              Type::body.font(), Palette::cocoa, m_drawSection);
    m_hint->setObjectName(QStringLiteral("drawHint"));
    m_hint->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_hint->setLineSpacing(3);
    m_drawColumn->addWidget(m_hint);

    // The button itself is made by setDrawButton(), which knows its style.
    m_odds = new WrappedLabel(QString(), Type::footnote.font(), Palette::cocoa, m_drawSection);
    m_odds->setObjectName(QStringLiteral("drawOdds"));
    m_odds->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_odds->setLineSpacing(2);
    // setDrawButton() finds the button's place by looking up this label, so it has to be in the
    // column before the first refresh.
    m_drawColumn->addWidget(m_odds);

    column->addWidget(m_drawSection);
}

void PrizesPanel::buildResultSection(QVBoxLayout* column)
{
    // The labels that depend on the prize start empty. refreshResult() fills them and keeps the
    // whole section hidden while there is no roll.
    m_resultSection = new QWidget(m_page->content());
    m_resultSection->setObjectName(QStringLiteral("resultSection"));
    auto* result = new QVBoxLayout(m_resultSection);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(kResultSpacing);

    m_resultTitle = makeStyledLabel(QString(), Type::callout.bold().font(), Palette::rust, m_resultSection);
    m_resultTitle->setObjectName(QStringLiteral("prizeTitle"));
    m_resultTitle->setAlignment(Qt::AlignCenter);
    result->addWidget(m_resultTitle);

    m_prizeName = new FittingLabel(QString(), Type::display.font(), Palette::ink, 0.75,
                                   m_resultSection);
    m_prizeName->setObjectName(QStringLiteral("prizeName"));
    m_prizeName->setAlignment(Qt::AlignCenter);
    result->addWidget(m_prizeName);

    m_prizeDetail = new WrappedLabel(QString(), Type::callout.font(), Palette::cocoa,
                                     m_resultSection);
    m_prizeDetail->setObjectName(QStringLiteral("prizeDetail"));
    m_prizeDetail->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    result->addWidget(m_prizeDetail);

    m_find = new CapsuleButton(localized("조립 화면에서 보기"), QStringLiteral("arrow.up.forward.square"),
                               {Type::callout.bold().font(), Palette::rust, Qt::transparent, 12, 37, 5},
                               m_services.frames, m_resultSection);
    m_find->setObjectName(QStringLiteral("findPrize"));
    connect(m_find, &QAbstractButton::clicked, this, [this] {
        // The roll is read at the time of the click, so this one connection serves each later
        // prize as well.
        if (m_rolled)
            m_services.game->findPrize(m_rolled->part, static_cast<int>(m_rolled->option));
    });
    result->addWidget(m_find, 0, Qt::AlignHCenter);

    m_afterDraw = makeStyledLabel(QString(), Type::footnote.bold().font(), Palette::ink, m_resultSection);
    m_afterDraw->setObjectName(QStringLiteral("afterDraw"));
    m_afterDraw->setAlignment(Qt::AlignCenter);
    m_afterDraw->setContentsMargins(0, 3, 0, 3);
    result->addWidget(m_afterDraw);

    m_accept = new ActionButton(localized("확인"), QStringLiteral("checkmark"), 56, false, m_services.frames,
                                m_resultSection);
    m_accept->setObjectName(QStringLiteral("acceptPrize"));
    connect(m_accept, &QAbstractButton::clicked, this, &PrizesPanel::accept);
    result->addWidget(m_accept);

    column->addWidget(m_resultSection);
}

void PrizesPanel::buildCollection(QVBoxLayout* column)
{
    auto* section = new QWidget(m_page->content());
    section->setObjectName(QStringLiteral("collection"));
    auto* collection = new QVBoxLayout(section);
    collection->setContentsMargins(0, 0, 0, kCollectionBottom);
    collection->setSpacing(kCollectionSpacing);

    auto* divider = new QFrame(section);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(139, 115, 100, 60); border: none;"));
    collection->addWidget(divider);

    auto* header = new QHBoxLayout();
    header->addWidget(makeStyledLabel(localized("부품 도감"), Type::largeTitle.font(), Palette::ink, section));
    header->addStretch(1);
    m_ownedCount = new FittingLabel(QString(), Type::heading.font(), Palette::rust, 1, section);
    m_ownedCount->setObjectName(QStringLiteral("ownedCount"));
    m_ownedCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->addWidget(m_ownedCount);
    collection->addLayout(header);

    m_latest = new LatestCard(m_services.art->sprites(), section);
    collection->addWidget(m_latest);

    // Adds one count label per part in the order of kAllParts. refreshCollection() uses that order
    // as its index, so leaving a part out here would put counts beside the wrong parts.
    for (const Part part : kAllParts) {
        const std::vector<Item>& models = Hardware::items(part);
        auto* row = new QHBoxLayout();
        row->setSpacing(5);
        auto* titles = new QWidget(section);
        titles->setFixedWidth(68);
        auto* titleColumn = new QVBoxLayout(titles);
        titleColumn->setContentsMargins(0, 0, 0, 0);
        titleColumn->setSpacing(2);
        auto* name = new WrappedLabel(title(part), Type::footnote.bold().font(), Palette::ink, titles);
        name->setMaximumLines(2);
        name->setMinimumScale(kPartTitleMinimumScale);
        titleColumn->addWidget(name);
        QLabel* count = makeStyledLabel(QString(), Type::caption.font(), Palette::cocoa, titles);
        count->setObjectName(QStringLiteral("partCount-") + rawValue(part));
        titleColumn->addWidget(count);
        m_partCounts.push_back(count);
        row->addWidget(titles, 0, Qt::AlignVCenter);
        for (std::size_t option = 0; option < models.size(); ++option) {
            // A key's option is the model's index in Hardware::items(). refreshCollection() builds
            // its ids by the same rule when it counts.
            auto* cell = new ModelCell(HardwareKey{part, static_cast<std::int64_t>(option)}, m_services.art->sprites(),
                                       section);
            m_cells.push_back(cell);
            row->addWidget(cell, 0, Qt::AlignVCenter);
        }
        // Every row starts at the leading edge, so the cells of three- and six-model parts line up.
        row->addStretch(1);
        collection->addLayout(row);
    }
    column->addWidget(section);
}

void PrizesPanel::setDrawButton(bool drawable)
{
    // refresh() calls this every second, and an unchanged state keeps the button along with any
    // press under way. Because refresh() uses m_drawButton straight afterwards,
    // m_drawButtonDrawable has to start out equal to neither true nor false; otherwise the first
    // call could return without making a button.
    if (m_drawButtonDrawable == drawable)
        return;
    m_drawButtonDrawable = drawable;
    const QString title = drawable ? localized("별사탕 %1$@개로 뽑기", PrizeBook::kDrawPrice)
                                   : localized("별사탕 %1$@개를 모아 보세요", PrizeBook::kDrawPrice);
    const QString icon = drawable ? QStringLiteral("gift.fill") : QStringLiteral("hourglass");
    // The style is fixed when a button is made, so a change of style makes a new button.
    // The old one may be the sender of the click that led here: it goes only later.
    auto* button = new ActionButton(title, icon, 56, !drawable, m_services.frames, m_drawSection);
    button->setObjectName(QStringLiteral("draw"));
    button->setEnabled(drawable);
    connect(button, &QAbstractButton::clicked, this, &PrizesPanel::draw);
    // Inserting at the index of the odds label puts the new button right above it. An old button
    // sits one place higher until it is removed below.
    const int index = m_drawColumn->indexOf(m_odds);
    m_drawColumn->insertWidget(index, button);
    if (m_drawButton) {
        m_drawColumn->removeWidget(m_drawButton);
        // Both buttons exist until the deferred deletion happens. Clearing the old name makes a
        // search for "draw" find the new one.
        m_drawButton->setObjectName(QString());
        m_drawButton->hide();
        m_drawButton->deleteLater();
    }
    m_drawButton = button;
}

// ---- refreshing ----------------------------------------------------------------------

PrizeBook PrizesPanel::projection() const { return m_services.game->projectedInventory(m_services.clock->instant()); }

// The shelf's book as it stands, without the current instant that projection() passes on. The
// result and the collection read this one, the draw section the projection.
PrizeBook PrizesPanel::stored() const { return m_services.game->shelf().prizeBook(); }

// With no frame clock, motion counts as allowed. The setting is asked for at each use, so a change
// takes effect while the page is open.
bool PrizesPanel::reduce() const { return m_services.frames && m_services.frames->reducesMotion(); }

void PrizesPanel::refresh()
{
    // The draw section gives way to the result for as long as a roll is held. Its contents are
    // left alone until accept() clears the roll and calls this method again.
    m_drawSection->setVisible(!m_rolled);
    if (m_rolled)
        return;
    // A single projection serves the whole pass. Reading it again for each widget could let a star
    // arrive in between, and the balance would then disagree with the button.
    const PrizeBook book = projection();
    const bool complete = isAllCollected(book);
    m_balance->setText(localized("별사탕 %1$@개", book.stars));
    m_nextDraw->setText(countdown(book));
    m_complete->setVisible(complete);
    m_segments->setVisible(!complete);
    m_segments->setProgress(drawProgress(book));
    m_hint->setVisible(!complete);
    setDrawButton(canDraw(book));
    // Comes after setDrawButton() because that call may have put a new button in place, whose
    // visibility has not been set yet.
    m_drawButton->setVisible(!complete);
    m_odds->setVisible(!complete);
    m_odds->setText(localized("아직 없는 %1$@종 중 하나가 같은 확률로 나와요.\n한 번 뽑은 부품은 모든 책상에서 쓸 수 있어요.",
                              book.lockedKeys().size()));
}

void PrizesPanel::refreshResult()
{
    m_resultSection->setVisible(m_rolled.has_value());
    if (!m_rolled)
        return;
    const Part part = m_rolled->part;
    const int option = static_cast<int>(m_rolled->option);
    // The labels below receive the prize's texts even before the reveal, but stay hidden until
    // m_revealed is set. Until then this title is the only one of them to be seen, and it doesn't
    // name the part.
    m_resultTitle->setText(m_revealed ? localized("새 %1$@ 획득!", title(part)) : localized("어떤 부품이 나올까요?"));
    const std::vector<Item>& models = Hardware::items(part);
    // An option past the end of the list falls back to an empty item.
    const Item item = option < static_cast<int>(models.size()) ? models[static_cast<std::size_t>(option)] : Item{};
    m_prizeName->setText(item.name);
    m_prizeDetail->setText(item.detail());
    const Desk desk = m_services.game->currentDesk();
    // The way to the assembly view is offered only if the current desk has this part installed or
    // takes it next.
    const bool findable = desk.installedOption(part).has_value() || desk.nextPart() == part;
    m_afterDraw->setText(localized("남은 별사탕 %1$@개", stored().stars));
    m_prizeName->setVisible(m_revealed);
    m_prizeDetail->setVisible(m_revealed);
    m_find->setVisible(m_revealed && findable);
    m_afterDraw->setVisible(m_revealed);
    m_accept->setVisible(m_revealed);
}

void PrizesPanel::refreshCollection()
{
    const PrizeBook book = stored();
    m_ownedCount->setText(countText(book.owned.size(), HardwareKey::all().size()));
    const std::optional<HardwareKey> latest = HardwareKey::fromID(book.latest);
    if (latest)
        m_latest->setKey(*latest);
    // An id that names no key keeps the card hidden. So does a roll, both before and after its
    // reveal; accept() refreshes the collection and lets the card return.
    m_latest->setVisible(!m_rolled && latest.has_value());
    for (std::size_t index = 0; index < kAllParts.size(); ++index) {
        const Part part = kAllParts[index];
        const std::vector<Item>& models = Hardware::items(part);
        std::size_t owned = 0;
        // Asks the book about each model of the part, so the count cannot exceed the total printed
        // beside it.
        for (std::size_t option = 0; option < models.size(); ++option)
            owned += book.owned.contains(HardwareKey{part, static_cast<std::int64_t>(option)}.id()) ? 1 : 0;
        m_partCounts[index]->setText(countText(owned, models.size()));
    }
    for (ModelCell* cell : m_cells)
        cell->setOwned(book.owned.contains(cell->key().id()));
}

// ---- drawing and the reveal ----------------------------------------------------------

void PrizesPanel::draw()
{
    // A roll is held until accept() clears it. A second click before that ends here and draws
    // nothing.
    if (m_rolled)
        return;
    // Without a key there is no prize, and the page's own state stays as it was.
    const std::optional<HardwareKey> key = m_services.game->drawPrize(m_services.clock->instant());
    if (!key)
        return;
    m_rolled = key;
    // Has to come before startReveal(), which under reduced motion calls reveal() at once and sets
    // this to true. Clearing it afterwards would leave the prize hidden for good.
    m_revealed = false;
    startReveal();
    refresh();
    refreshResult();
    refreshCollection();
}

void PrizesPanel::accept()
{
    if (m_revealTask)
        m_revealTask->cancel();
    m_rolled.reset();
    m_revealed = false;
    m_winding = false;
    m_windStart.reset();
    m_popStart.reset();
    // Returns to 0 without a movement. Left at 1, the next reveal would have no distance to cover
    // and its prize would appear at once.
    m_reveal.jumpTo(0);
    // The refresh calls choose what to show from the fields cleared above. Run earlier, they would
    // keep the result on the page.
    refresh();
    refreshResult();
    refreshCollection();
    animate();
}

void PrizesPanel::startReveal()
{
    // A new roll ends the wait of the one before.
    if (m_revealTask)
        m_revealTask->cancel();
    // Each roll gets a task of its own, so cancelling an earlier one leaves the new wait
    // untouched.
    m_revealTask = std::make_shared<Task>();
    if (!m_rolled)
        return;
    // Reduced motion skips both the wait and the rocking: the prize is revealed before this method
    // returns.
    if (reduce()) {
        reveal();
        return;
    }
    m_winding = true;
    m_windStart = m_services.clock->instant();
    QPointer<PrizesPanel> self(this);
    // The callback keeps its own handle. By the time it runs, m_revealTask may belong to a later
    // roll, and asking that one would let a cancelled callback go ahead.
    const TaskHandle task = m_revealTask;
    m_services.game->scheduler().schedule(kRevealWait, [self, task] {
        if (!self || task->isCancelled())
            return;
        self->reveal();
    });
    animate();
}

void PrizesPanel::reveal()
{
    if (!m_rolled)
        return;
    m_services.game->feedback().play(Cue::tone7, 1);
    // Read once, so that the spring and the burst follow the same answer.
    const bool still = reduce();
    m_winding = false;
    m_windStart.reset();
    m_revealed = true;
    m_reveal.setTarget(1, m_services.clock->instant(), still ? Animated::No : Animated::Yes);
    // Taken from the frame clock, which showsBurst() and animate() compare it with, whereas
    // m_windStart comes from the services' clock. The two must not be mixed. Under reduced motion
    // it stays empty and there is no burst.
    if (!still)
        m_popStart = m_services.frames->now();
    // The draw section needs no refresh here, since its visibility hangs on m_rolled, which a
    // reveal doesn't change.
    refreshResult();
    animate();
}

double PrizesPanel::machineAngle() const
{
    if (!m_winding || !m_windStart)
        return 0;
    const double elapsed = seconds(*m_windStart, m_services.clock->instant());
    // Upright once all swings are over, and also if the clock reads earlier than the start.
    if (elapsed >= kSwings * kSwing || elapsed < 0)
        return 0;
    // Even swings lean out from 0 to kRockAngle and odd ones come back. If kSwing were 0.2, an
    // elapsed 0.5 would be swing 2, halfway through, and the angle half of kRockAngle. kSwings
    // should be even: after an odd number the machine would jump upright from its full lean.
    const int swing = static_cast<int>(elapsed / kSwing);
    const double eased = CubicBezier::kEaseInOut.value((elapsed - swing * kSwing) / kSwing);
    return kRockAngle * (swing % 2 == 0 ? eased : 1 - eased);
}

double PrizesPanel::revealProgress() const { return m_reveal.value(m_services.clock->instant()); }

bool PrizesPanel::showsBurst() const
{
    if (!m_revealed || !m_popStart || reduce())
        return false;
    // Made just to ask whether it is over. It takes the same arguments as the burst in animate(),
    // so the answer fits the one that is painted.
    const Pop burst(Glyph::Kind::star, *m_popStart, false);
    return !burst.isFinished(m_services.frames->now());
}

bool PrizesPanel::isAnimating() const
{
    const Instant now = m_services.clock->instant();
    // Rocking may end before the scheduled reveal is due. With the spring at rest and no burst,
    // the timeline then stops, and the animate() call in reveal() starts it again.
    const bool rocking = m_winding && m_windStart && seconds(*m_windStart, now) < kSwings * kSwing;
    return rocking || !m_reveal.isSettled(now) || showsBurst();
}

void PrizesPanel::animate()
{
    RevealCard::Frame frame;
    frame.angle = machineAngle();
    // Held at 0 until the reveal, so the card shows the machine alone while the roll is waiting.
    frame.progress = m_rolled && m_revealed ? revealProgress() : 0;
    // Set as soon as there is a roll. The card doesn't paint the prize at a progress of 0, so this
    // gives nothing away early.
    frame.prizeArt = m_rolled ? artName(m_rolled->part, static_cast<int>(m_rolled->option)) : QString();
    frame.at = m_services.frames->now();
    if (showsBurst())
        frame.burst.emplace(Glyph::Kind::star, *m_popStart, false);
    // The frame is handed over before the running check, so the card also gets one on the pass
    // that stops the timeline.
    m_card->show(std::move(frame));

    const bool running = isAnimating();
    // The timeline calls this method for each frame, so it must be started only when it isn't
    // running yet. The same calls end it: the first pass that finds nothing moving reaches stop().
    if (running && !m_animation.isRunning())
        m_animation.start(DeskTimeline{kFrameRate, std::nullopt}, [this](Date) { animate(); });
    else if (!running)
        m_animation.stop();
}
