/*
 * Shows a page of three cards, for frame rate, power and parts, filled from a BuildReport. The
 * constructor builds the widgets once with empty values, and refresh() writes every figure into
 * them. Two things lead to refresh() later: a picked resolution through setMode(), and a
 * shelfChanged signal, which first evaluates the current desk again. The monitor picture follows
 * the desk itself, while the figures follow the stored report, so the two are updated separately.
 * The small widgets in the unnamed namespace do their own painting and are handed their scene or
 * value by the panel.
 */
#include "panels/ReportPanel.h"

#include "desk/Desk.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/Divider.h"
#include "kit/Fonts.h"
#include "kit/RoundedBox.h"
#include "kit/RoundedShape.h"
#include "kit/SegmentedPicker.h"
#include "kit/StyledLabel.h"
#include "kit/SymbolMark.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "panels/FrameFigures.h"
#include "panels/SummaryRow.h"
#include "scene/Blur.h"
#include "scene/Palette.h"
#include "scene/ScreenPreview.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A report card: sand at 54 % on a rounded rectangle, its content padded on every side.
class Card final : public RoundedBox {
public:
    // The base is constructed before m_column exists, so the colour comes from the static fill(),
    // which touches no member.
    Card(int spacing, QWidget* parent) : RoundedBox(ReportPanel::kCardRadius, fill(), parent)
    {
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(ReportPanel::kCardPadding, ReportPanel::kCardPadding, ReportPanel::kCardPadding,
                                     ReportPanel::kCardPadding);
        m_column->setSpacing(spacing);
    }

    // Content is added here by the panel; widgets take the card as parent and the layout only
    // places them, so the card deletes them.
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }

private:
    static QColor fill() { return Palette::withOpacity(Palette::sand, ReportPanel::kCardOpacity); }

    QVBoxLayout* m_column;
};

// The monitor's still picture in a dark bezel with a soft shadow. The widget reaches past
// the bezel by kMargin on each side so the shadow is not cut off.
class MonitorPicture final : public QWidget {
public:
    // Sizes here are in logical pixels; paintEvent multiplies by the device pixel ratio where it
    // draws into the shadow image.
    static constexpr QSizeF kFrame{115, 91};
    static constexpr double kBezel = 4;
    static constexpr double kBezelRadius = 10;
    static constexpr double kPictureRadius = 7;
    static constexpr double kShadowOpacity = 0.15;
    static constexpr double kShadowRadius = 4;
    static constexpr double kShadowDrop = 5;
    // The panel takes this margin off the row's spacing and left edge again, so a change here has
    // to reach both places through the constant.
    static constexpr int kMargin = 4;

    explicit MonitorPicture(QWidget* parent) : QWidget(parent)
    {
        // Comes to 123 by 101: 115 + 2 × 4 across, and 91 + 9 + 1 down. The bezel is painted at
        // the very top, so the extra height lies below it, where the shadow drops.
        setFixedSize(static_cast<int>(kFrame.width()) + 2 * kMargin,
                     static_cast<int>(kFrame.height()) + static_cast<int>(kShadowDrop + kShadowRadius) + 1);
    }

    [[nodiscard]] MonitorScene scene() const { return m_scene; }
    void setScene(MonitorScene scene)
    {
        // The null test lets the first call through even for meadow, which m_scene already holds
        // at the start; without it that scene would never get its image.
        if (scene == m_scene && !m_still.isNull())
            return;
        m_scene = scene;
        m_still = ScreenPreview(scene, false).image(0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bezel(QPointF(kMargin, 0), kFrame);
        const double ratio = devicePixelRatioF();
        // The blurred shadow is kept between paints, as it depends on nothing but the device pixel
        // ratio. It is rebuilt on the first paint and when the widget meets a screen with another
        // ratio.
        if (m_shadow.isNull() || m_shadowRatio != ratio) {
            const int reach = Blur::reach(kShadowRadius * ratio);
            // Measured in device pixels, with room for the blur on each side: at ratio 2 the bezel
            // takes 230 by 182, plus twice the reach both ways.
            m_shadow = QImage((kFrame * ratio).toSize() + QSize(2 * reach, 2 * reach), QImage::Format_ARGB32_Premultiplied);
            m_shadow.fill(Qt::transparent);
            {
                // The inner block ends this painter before Blur::apply changes the pixels of the
                // image it was drawing on.
                QPainter shape(&m_shadow);
                shape.setRenderHint(QPainter::Antialiasing);
                QColor color = Palette::ink;
                color.setAlphaF(static_cast<float>(kShadowOpacity));
                shape.fillPath(RoundedShape::rect(QRectF(QPointF(reach, reach), kFrame * ratio), kBezelRadius * ratio),
                               color);
            }
            Blur::apply(m_shadow, kShadowRadius * ratio);
            // Set after the drawing and blurring, which count in device pixels. From here on the
            // image draws at its logical size, which is why the reach is divided by the ratio too.
            m_shadow.setDevicePixelRatio(ratio);
            m_shadowRatio = ratio;
            m_shadowReach = reach / ratio;
        }
        // The image starts one reach before the shape inside it, so stepping back by the reach
        // puts the shadow's shape exactly under the bezel, and then kShadowDrop lower.
        painter.drawImage(bezel.topLeft() + QPointF(-m_shadowReach, kShadowDrop - m_shadowReach), m_shadow);
        painter.fillPath(RoundedShape::rect(bezel, kBezelRadius), Palette::ink);

        // The picture fills the screen: the scene's frame covers it and the corners clip it.
        const QRectF screen = bezel.adjusted(kBezel, kBezel, -kBezel, -kBezel);
        painter.setClipPath(RoundedShape::rect(screen, kPictureRadius));
        // The screen is 107 by 83. The scene first takes the full height; if its width then falls
        // short of 107, the full width decides instead and the height grows past 83. Either way
        // the scene keeps its proportions and leaves no gap.
        QSizeF cover(screen.height() * ScreenPreview::kAspect, screen.height());
        if (cover.width() < screen.width())
            cover = QSizeF(screen.width(), screen.width() / ScreenPreview::kAspect);
        // Centred on the screen, so the part that overhangs is cut equally from both sides by the
        // clip path.
        const QRectF target(screen.center().x() - cover.width() / 2, screen.center().y() - cover.height() / 2,
                            cover.width(), cover.height());
        // Without smoothing the scaled scene keeps hard pixel edges instead of blurring.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, m_still);
    }

private:
    MonitorScene m_scene = MonitorScene::meadow;
    QImage m_still;
    QImage m_shadow;
    // The ratio m_shadow was made for; it must change together with the image, or a stale shadow
    // would be reused.
    double m_shadowRatio = 0;
    // The blur's reach in logical pixels, ready for placing the image in paintEvent.
    double m_shadowReach = 0;
};

// The power bar: the load's share of the supply's rating, in tangerine on a faint track.
class PowerBar final : public QProgressBar {
public:
    static constexpr double kHeight = 7;

    // QProgressBar still supplies the range and the value; just the drawing is replaced, so the
    // percentage text is switched off as well.
    explicit PowerBar(QWidget* parent) : QProgressBar(parent)
    {
        setTextVisible(false);
        setFixedHeight(static_cast<int>(kHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track = rect();
        QColor back = Palette::ink;
        back.setAlphaF(0.12f);
        painter.fillPath(RoundedShape::capsule(track), back);
        const double span = maximum() - minimum();
        // The test on span avoids dividing by zero when the range is empty. The clamp also covers
        // a bar without a value yet, since QProgressBar then reports one below its minimum. A
        // range of 0 to 650 with value 390 gives 0.6.
        const double share = span > 0 ? std::clamp((value() - minimum()) / span, 0.0, 1.0) : 0.0;
        if (share > 0) {
            // A capsule narrower than its height would lose its round ends, so a small share is
            // widened to the track's height: on a bar 200 wide and 7 high, 1 % would be 2 wide and
            // is drawn 7 wide.
            const QRectF filled(track.left(), track.top(), std::max(track.height(), track.width() * share), track.height());
            painter.fillPath(RoundedShape::capsule(filled), Palette::tangerine);
        }
    }
};

// Makes a wrapping text whose least height is one line of its font, which also holds while the
// text is empty, as several are until refresh() fills them.
WrappedLabel* makeText(const QString& text, double size, const QColor& color, QWidget* parent)
{
    const QFont font = Fonts::rounded(size, Fonts::Weight::medium);
    auto* label = new WrappedLabel(text, font, color, parent);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The label's own minimum is its height at its narrowest, which would make the page's
    // scroll content far taller than the text; the layout gives it its height for the
    // width it really has.
    label->setMinimumHeight(static_cast<int>(std::ceil(QFontMetricsF(font).height())));
    return label;
}

// A card's heading: a symbol beside the title.
QHBoxLayout* makeHeading(const QString& symbol, const QString& title, QWidget* parent)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addWidget(new SymbolMark(symbol, 17, Palette::ink, parent), 0, Qt::AlignVCenter);
    row->addWidget(makeStyledLabel(title, Type::heading.font(), Palette::ink, parent), 0, Qt::AlignVCenter);
    row->addStretch(1);
    return row;
}

// The value starts empty and is set by refresh(). The name is read as Latin-1, so it has to stay
// plain ASCII or Latin-1, unlike the translated label.
SummaryRow* makeRow(const char* name, const QString& label, QWidget* parent)
{
    auto* row = new SummaryRow(label, QString(), parent);
    row->setObjectName(QString::fromLatin1(name));
    return row;
}

// QString::number does not group digits, so 1200 becomes "1200 W" in every locale.
QString watts(std::int64_t value) { return QString::number(value) + QStringLiteral(" W"); }

} // namespace

// The game pointer is used in the initializer list already, so services.game must be valid on
// entry. The report stays empty if the desk gives none, and refresh() then leaves the figures
// blank.
ReportPanel::ReportPanel(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_report(BuildReport::evaluate(services.game->currentDesk()))
{
    setObjectName(QStringLiteral("reportPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kPageSpacing);

    // The frame card.
    auto* frame = new Card(kFrameCardSpacing, this);
    auto* gameLine = new QHBoxLayout();
    gameLine->setSpacing(7);
    gameLine->addWidget(new SymbolMark(QStringLiteral("gamecontroller.fill"), 18, Palette::rust, frame), 0,
                        Qt::AlignVCenter);
    gameLine->addWidget(makeStyledLabel(localized("초록 들판"), Type::title.font(), Palette::ink, frame), 0,
                        Qt::AlignVCenter);
    gameLine->addStretch(1);
    gameLine->addWidget(makeStyledLabel(localized("가상 게임 · 높음 설정"), Type::caption.semibold().font(),
                                  Palette::cocoa, frame),
                        0, Qt::AlignVCenter);
    frame->column()->addLayout(gameLine);

    QStringList labels;
    // The labels follow the order of kAllGameResolutions, so the picker's index can be used
    // directly as an index into that array.
    for (const GameResolution resolution : kAllGameResolutions)
        labels << shortName(resolution);
    m_picker = new SegmentedPicker(labels, frame);
    m_picker->setObjectName(QStringLiteral("resolution"));
    m_picker->setAccessibleName(localized("화면 해상도"));
    // Passing the raw value as an index requires each resolution's raw value to equal its position
    // in kAllGameResolutions; setMode() relies on the same match.
    m_picker->setCurrent(rawValue(m_mode));
    connect(m_picker, &SegmentedPicker::currentChanged, this, [this](int index) {
        // Guards the array access against an index outside the list, such as -1 for no selection.
        if (index >= 0 && index < static_cast<int>(kAllGameResolutions.size()))
            setMode(kAllGameResolutions[static_cast<std::size_t>(index)]);
    });
    frame->column()->addWidget(m_picker);

    auto* frameRow = new QHBoxLayout();
    // The picture's own margin for its shadow counts towards the spacing.
    frameRow->setSpacing(kFrameRowSpacing - MonitorPicture::kMargin);
    // Pulls the widget 4 to the left, so the visible bezel, and not the shadow's margin, lines up
    // with the card's other content. The spacing above becomes 13 - 4 = 9 for the same reason on
    // the other side.
    frameRow->setContentsMargins(-MonitorPicture::kMargin, 0, 0, 0);
    auto* picture = new MonitorPicture(frame);
    picture->setObjectName(QStringLiteral("screenPreview"));
    // Stored as a plain QWidget because MonitorPicture is known only inside this source file;
    // refresh() casts it back, so nothing else may be assigned to this member.
    m_preview = picture;
    frameRow->addWidget(picture, 0, Qt::AlignVCenter);
    m_figures = new FrameFigures(services.frames, frame);
    m_figures->setObjectName(QStringLiteral("gameFPS"));
    frameRow->addWidget(m_figures, 0, Qt::AlignVCenter);
    frameRow->addStretch(1);
    frame->column()->addLayout(frameRow);

    m_bottleneck = makeText(QString(), 14, Palette::ink, frame);
    m_bottleneck->setObjectName(QStringLiteral("bottleneck"));
    frame->column()->addWidget(m_bottleneck);
    column->addWidget(frame);

    // The power card.
    auto* power = new Card(kPowerCardSpacing, this);
    power->column()->addLayout(makeHeading(QStringLiteral("bolt.fill"), localized("전력 여유"), power));
    auto* loadLine = new QHBoxLayout();
    loadLine->addWidget(makeStyledLabel(localized("예상 부하"), Type::body.font(), Palette::ink, power), 0,
                        Qt::AlignVCenter);
    loadLine->addStretch(1);
    m_load = makeStyledLabel(QString(), Type::largeTitle.font(), Palette::ink, power);
    m_load->setObjectName(QStringLiteral("loadValue"));
    loadLine->addWidget(m_load, 0, Qt::AlignVCenter);
    m_rating = makeStyledLabel(QString(), Type::body.bold().font(), Palette::cocoa, power);
    m_rating->setObjectName(QStringLiteral("powerValue"));
    loadLine->addWidget(m_rating, 0, Qt::AlignVCenter);
    power->column()->addLayout(loadLine);
    // Kept as a QProgressBar in the header for the same reason; refresh() needs no more than its
    // range and value.
    m_bar = new PowerBar(power);
    m_bar->setObjectName(QStringLiteral("powerBar"));
    m_bar->setAccessibleName(localized("예상 전력 사용량"));
    power->column()->addWidget(m_bar);
    m_margin = makeText(QString(), 14, Palette::ink, power);
    m_margin->setObjectName(QStringLiteral("wattMargin"));
    power->column()->addWidget(m_margin);
    column->addWidget(power);

    // The build card.
    auto* build = new Card(kBuildCardSpacing, this);
    build->column()->addLayout(makeHeading(QStringLiteral("cpu.fill"), localized("내 부품 조합"), build));
    m_memory = makeRow("memoryRow", localized("메모리"), build);
    m_bandwidth = makeRow("bandwidthRow", localized("듀얼 채널 대역폭"), build);
    m_drive = makeRow("driveRow", QStringLiteral("SSD"), build);
    m_read = makeRow("readRow", localized("순차 읽기"), build);
    m_write = makeRow("writeRow", localized("순차 쓰기"), build);
    m_notes = makeText(QString(), 14, Palette::cocoa, build);
    m_notes->setObjectName(QStringLiteral("busNote"));
    m_cardSpace = makeRow("cardSpaceRow", localized("그래픽카드 공간 여유"), build);
    m_cooler = makeRow("coolerRow", localized("CPU 쿨러 냉각 여유"), build);
    // The order of these calls decides the order on the card. The dividers split it into memory,
    // drive with its notes, and fit with cooling.
    build->column()->addWidget(m_memory);
    build->column()->addWidget(m_bandwidth);
    build->column()->addWidget(new Divider(build));
    build->column()->addWidget(m_drive);
    build->column()->addWidget(m_read);
    build->column()->addWidget(m_write);
    build->column()->addWidget(m_notes);
    build->column()->addWidget(new Divider(build));
    build->column()->addWidget(m_cardSpace);
    build->column()->addWidget(m_cooler);
    column->addWidget(build);

    WrappedLabel* note =
        makeText(localized("이 수치는 다락별의 가상 부품과 장면을 기준으로 계산한 게임 속 예상치예요."), 13, Palette::cocoa, this);
    note->setObjectName(QStringLiteral("reportNote"));
    column->addWidget(note);

    m_parts = new ActionButton(localized("부품 목록 보기"), QStringLiteral("list.bullet"), 52, true, services.frames, this);
    m_parts->setObjectName(QStringLiteral("reportParts"));
    m_parts->setAccessibleName(m_parts->title());
    connect(m_parts, &QAbstractButton::clicked, this, &ReportPanel::openSteps);
    column->addWidget(m_parts);

    // The panel is the connection's context, so the connection ends with the panel and the lambda
    // cannot run on a deleted one.
    connect(services.game, &Workbench::shelfChanged, this, [this] {
        // The report follows the desk while the page is open; a desk that no longer has a
        // finished build keeps the last report until the sheet drops the page.
        if (std::optional<BuildReport> report = BuildReport::evaluate(m_services.game->currentDesk()))
            m_report = std::move(report);
        // Runs even when no new report came out, because the monitor picture is taken from the
        // desk and may have changed anyway.
        refresh();
    });
    refresh();
}

QString ReportPanel::dimensions(GameResolution resolution)
{
    // With no default case, a compiler that checks enum switches can point out a resolution
    // without a text. The empty string after it covers values outside the enum.
    switch (resolution) {
    case GameResolution::fullHD: return QStringLiteral("1920 × 1080");
    case GameResolution::quadHD: return QStringLiteral("2560 × 1440");
    case GameResolution::ultraHD: return QStringLiteral("3840 × 2160");
    }
    return {};
}

MonitorScene ReportPanel::previewScene(const Desk& desk)
{
    return desk.shownScene().value_or(MonitorScene::meadow);
}

QString ReportPanel::driveText(const BuildReport& report)
{
    return report.storage + QStringLiteral(" · PCIe ") + QString::number(report.driveGeneration) + QStringLiteral(".0");
}

void ReportPanel::setMode(GameResolution mode)
{
    if (mode == m_mode)
        return;
    // Stored before the picker is touched: if setCurrent() emits currentChanged, the nested call
    // finds the mode unchanged and returns, so there is neither a loop nor a second refresh. After
    // a click the picker already stands at the mode and is left alone.
    m_mode = mode;
    if (m_picker->current() != rawValue(mode))
        m_picker->setCurrent(rawValue(mode));
    refresh();
}

void ReportPanel::openSteps() { m_services.game->setPanel(Panel::steps); }

void ReportPanel::refresh()
{
    // The picture is updated before the check for a report, so it is right even on a desk that has
    // none.
    m_previewScene = previewScene(m_services.game->currentDesk());
    // The cast holds because the constructor stores a MonitorPicture here. Calling setScene() on
    // each refresh is cheap, as it returns early for a scene it already shows.
    static_cast<MonitorPicture*>(m_preview)->setScene(m_previewScene);
    if (!m_report)
        return;
    const BuildReport& report = *m_report;
    // The frame figures and the bottleneck text are the parts that depend on the chosen
    // resolution; the values below come out the same for each mode.
    m_figures->setFigures(m_mode, report.fps(m_mode), dimensions(m_mode));
    m_bottleneck->setText(report.bottleneckText(m_mode));

    m_load->setText(watts(report.load));
    m_rating->setText(QStringLiteral("/ ") + watts(report.power));
    QProgressBar* bar = m_bar;
    // A build whose load passed its rating would fill the bar, not break it.
    bar->setRange(0, static_cast<int>(std::max<std::int64_t>(1, report.power)));
    // With a rating of 650, a load of 700 is shown as 650, a full bar. Taking at least 1 as the
    // top keeps the clamp's bounds in order and avoids the range 0 to 0, which QProgressBar treats
    // as a busy indicator.
    bar->setValue(static_cast<int>(std::clamp<std::int64_t>(report.load, 0, std::max<std::int64_t>(1, report.power))));
    // The room left is the rating minus the load, so 650 and 390 give 260.
    m_margin->setText(localized("모든 부품을 바쁘게 돌려도 약 %1$@ W의 여유가 있어요.", report.power - report.load));

    m_memory->setValue(QString::number(report.memoryGB) + QStringLiteral(" GB · ")
                                                 + QString::number(report.memoryRate) + QStringLiteral(" MT/s"));
    m_bandwidth->setValue(report.bandwidthText());
    m_drive->setValue(driveText(report));
    m_read->setValue(QString::number(report.read) + QStringLiteral(" MB/s"));
    m_write->setValue(QString::number(report.write) + QStringLiteral(" MB/s"));
    m_notes->setText(report.speedNotes());
    m_cardSpace->setValue(QString::number(report.cardSpace) + QStringLiteral(" mm"));
    m_cooler->setValue(watts(report.coolerMargin));
}
