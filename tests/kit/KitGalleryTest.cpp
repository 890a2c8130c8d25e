/*
 * Draws the shared controls in four states over a day and a night background and checks selected
 * pixels. row() builds one widget per state, renders it at double density, keeps the picture in
 * m_cells under "title/state" and returns a captioned strip; stack() joins the strips into a sheet
 * for save(). The checks fetch single cells through cell(), so their keys must match the titles
 * passed to row(). A second test puts an alert over a sheet and examines its card and default
 * button.
 */
#include "kit/ActionButton.h"
#include "kit/Alert.h"
#include "kit/Chip.h"
#include "kit/Fonts.h"
#include "kit/OverlayHost.h"
#include "kit/RoundControl.h"
#include "kit/SegmentedPicker.h"
#include "kit/Switch.h"
#include "kit/WrappedLabel.h"
#include "kit/ControlButton.h"
#include "scene/FrameClock.h"
#include "scene/Palette.h"

#include "fakes/FakeClock.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

enum class State { normal, pressed, disabled, selected };

const char* nameOf(State state)
{
    switch (state) {
    case State::normal: return "normal";
    case State::pressed: return "pressed";
    case State::disabled: return "disabled";
    case State::selected: return "selected";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// row() draws its cells in this order and takes the captions from the same indices.
constexpr State kStates[] = {State::normal, State::pressed, State::disabled, State::selected};

struct Background {
    const char* name;
    QColor colour;
};

// The day sky's pale blue and the night's deep blue, behind the floating controls.
constexpr Background kDay{"day", QColor(206, 228, 240)};
constexpr Background kNight{"night", QColor(34, 38, 66)};

// Weighs the stored channel values directly, without linearizing them, on a scale from 0 to 255.
// Pure green gives 0.7152 * 255, about 182. That is enough to compare brightness.
double luminance(QRgb pixel)
{
    return 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
}

// Puts a control in a state the way a user would: pressed by the mouse, disabled, chosen.
void enter(QAbstractButton& control, State state)
{
    switch (state) {
    case State::normal: break;
    // No release follows, so the control is still held down when it is rendered.
    case State::pressed: QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, control.rect().center()); break;
    case State::disabled: control.setEnabled(false); break;
    case State::selected:
        if (control.isCheckable())
            control.setChecked(true);
        if (auto* button = qobject_cast<ControlButton*>(&control))
            button->setAccessibleSelected(true);
        break;
    }
}

QImage render(QWidget& widget, const QColor& background)
{
    // Point (x, y) lies at pixel (2x, 2y), which is why the pixel checks below multiply by 2.
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(background);
    // DrawChildren alone leaves out the widget's window background, so the fill above stays
    // visible around the control.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

class KitGallery : public testing::TestWithParam<Background> {
protected:
    // Lays the cells of one control out in a row, one per state, with a caption above.
    QImage row(const QString& title, const std::function<std::unique_ptr<QWidget>(State)>& make)
    {
        std::vector<QImage> cells;
        int width = 0;
        int height = 0;
        for (const State state : kStates) {
            std::unique_ptr<QWidget> widget = make(state);
            cells.push_back(render(*widget, GetParam().colour));
            // Stored without caption or offset, so a check can use the control's own coordinates.
            // A repeated title would replace the earlier cells.
            m_cells[title.toStdString() + "/" + nameOf(state)] = cells.back();
            width += widget->width() + kGap;
            height = std::max(height, widget->height());
        }
        // Each cell brought one gap with it, and the extra kGap is the one before the first. Four
        // cells 37 points wide give 4 * (37 + 16) + 16 = 228 points, or 456 pixels.
        QImage image(QSize(width + kGap, height + kCaption + kGap) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(GetParam().colour);
        QPainter painter(&image);
        painter.setFont(Fonts::rounded(12, Fonts::Weight::bold));
        // Lightness is the mean of the largest and smallest channel: 223 for the day colour, which
        // gets ink, and 50 for the night colour, which gets cream.
        painter.setPen(GetParam().colour.lightness() < 128 ? Palette::cream : Palette::ink);
        painter.drawText(QPointF(kGap, 14), title);
        int x = kGap;
        for (std::size_t index = 0; index < cells.size(); ++index) {
            painter.drawText(QPointF(x, kCaption - 2), QString::fromLatin1(nameOf(kStates[index])));
            // The cell starts at 36 + 6 = 42 points in a strip of height + 52, which leaves 10
            // points under the tallest cell.
            painter.drawImage(QPointF(x, kCaption + 6), cells[index]);
            // The painter works in points, so the step must too; width() would return pixels and
            // double the distance.
            x += static_cast<int>(cells[index].deviceIndependentSize().width()) + kGap;
        }
        return image;
    }

    static QImage stack(const std::vector<QImage>& rows, const QColor& background)
    {
        int width = 0;
        int height = 0;
        for (const QImage& row : rows) {
            // The sheet is as wide as its widest strip, and the background fills the space beside
            // narrower ones.
            width = std::max(width, static_cast<int>(row.deviceIndependentSize().width()));
            height += static_cast<int>(row.deviceIndependentSize().height());
        }
        QImage image(QSize(width, height) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(background);
        QPainter painter(&image);
        int y = 0;
        for (const QImage& row : rows) {
            painter.drawImage(QPointF(0, y), row);
            y += static_cast<int>(row.deviceIndependentSize().height());
        }
        return image;
    }

    static void save(const QImage& image, const QString& name)
    {
#ifdef HEARTHNOOK_KIT_PICTURES
        // The macro has to expand to a string literal. Without it the sheets are still drawn and
        // checked, but not written.
        const QString folder = QStringLiteral(HEARTHNOOK_KIT_PICTURES);
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name));
#else
        Q_UNUSED(image);
        Q_UNUSED(name);
#endif
    }

    // at() throws for an unknown key, so a mistyped title fails the test instead of comparing an
    // empty picture.
    [[nodiscard]] const QImage& cell(const std::string& key) const { return m_cells.at(key); }

    static constexpr int kGap = 16;
    static constexpr int kCaption = 36;
    std::map<std::string, QImage> m_cells;
};

TEST_P(KitGallery, DrawsEveryControlInEachState)
{
    const bool night = GetParam().colour.lightness() < 128;
    std::vector<QImage> rows;
    // The reduced control runs on a clock that reduces motion, stepped past the press's
    // ease so it is drawn as fully pressed, like the one without a clock.
    FakeClock clock;
    FrameClock reduced(clock);
    reduced.setReducesMotion(true);
    // Returns the factory that row() calls once per state. The factory copies side and reduce,
    // which are gone once this outer call returns, and refers to the two clocks, which live until
    // the test ends.
    const auto round = [&clock, &reduced](double side, bool reduce) {
        return [&clock, &reduced, side, reduce](State state) {
            auto control = std::make_unique<RoundControl>(QStringLiteral("xmark"), QStringLiteral("닫기"), side,
                                                          reduce ? &reduced : nullptr);
            control->resize(control->sizeHint());
            enter(*control, state);
            // Has to follow enter(), since the time must pass after the press has begun.
            if (reduce)
                clock.advance(1);
            return std::unique_ptr<QWidget>(std::move(control));
        };
    };
    rows.push_back(row(QStringLiteral("RoundControl 37"), round(37, false)));
    rows.push_back(row(QStringLiteral("RoundControl 52, reduce motion"), round(52, true)));
    for (const ActionButton::Tone tone :
         {ActionButton::Tone::primary, ActionButton::Tone::secondary, ActionButton::Tone::destructive}) {
        const QString name = tone == ActionButton::Tone::primary     ? QStringLiteral("ActionButton primary 56")
                             : tone == ActionButton::Tone::secondary ? QStringLiteral("ActionButton secondary 49")
                                                                     : QStringLiteral("ActionButton destructive 44");
        // Must agree with the number in the title, which is part of the key that cell() looks up.
        const double height = tone == ActionButton::Tone::primary ? 56 : tone == ActionButton::Tone::secondary ? 49 : 44;
        rows.push_back(row(name, [tone, height](State state) {
            auto button = std::make_unique<ActionButton>(QStringLiteral("부품 설치하기"),
                                                         tone == ActionButton::Tone::primary ? QStringLiteral("plus")
                                                                                             : QString(),
                                                         height, tone == ActionButton::Tone::secondary, nullptr);
            button->setTone(tone);
            button->resize(170, static_cast<int>(height));
            enter(*button, state);
            return std::unique_ptr<QWidget>(std::move(button));
        }));
    }
    rows.push_back(row(QStringLiteral("ActionButton, long title"), [](State state) {
        auto button = std::make_unique<ActionButton>(QStringLiteral("책상 위 컴퓨터에 새 그래픽카드 조립하기"),
                                                     QStringLiteral("checkmark"), 50, false, nullptr);
        button->resize(170, 50);
        enter(*button, state);
        return std::unique_ptr<QWidget>(std::move(button));
    }));
    rows.push_back(row(QStringLiteral("Switch"), [](State state) {
        auto toggle = std::make_unique<Switch>(nullptr);
        toggle->resize(toggle->sizeHint());
        enter(*toggle, state);
        return std::unique_ptr<QWidget>(std::move(toggle));
    }));
    rows.push_back(row(QStringLiteral("SegmentedPicker"), [](State state) {
        // States are applied by hand here rather than through enter(): selected picks the last
        // segment and pressed holds the middle one.
        auto picker = std::make_unique<SegmentedPicker>(
            QStringList{QStringLiteral("FHD"), QStringLiteral("QHD"), QStringLiteral("4K")});
        picker->resize(200, static_cast<int>(SegmentedPicker::kHeight));
        if (state == State::selected)
            picker->setCurrent(2);
        if (state == State::disabled)
            picker->setEnabled(false);
        if (state == State::pressed)
            QTest::mousePress(picker->segment(1), Qt::LeftButton);
        return std::unique_ptr<QWidget>(std::move(picker));
    }));
    // The state is ignored, so the four cells come from the same drawing.
    rows.push_back(row(QStringLiteral("Chip"), [](State) {
        auto chip = std::make_unique<QLabel>();
        chip->resize(140, 60);
        QPixmap picture(chip->size() * 2);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::transparent);
        {
            // The enclosing block ends the painter before the pixmap is handed to the label.
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            // The shadow checks below compute their positions from this rectangle, so the two have
            // to change together.
            Chip::paint(painter, QRectF(14, 10, 80, 34));
            Chip::paint(painter, QRectF(104, 10, 24, 24));
            painter.setPen(Palette::ink);
            painter.setFont(Fonts::rounded(14, Fonts::Weight::heavy));
            painter.drawText(QRectF(14, 10, 80, 34), Qt::AlignCenter, QStringLiteral("별사탕 12"));
        }
        chip->setPixmap(picture);
        chip->setAttribute(Qt::WA_TranslucentBackground);
        return std::unique_ptr<QWidget>(std::move(chip));
    }));
    // The states stand for layouts here: pressed allows two lines and shrinking to 0.7, selected
    // is centred, and disabled allows a single line.
    rows.push_back(row(QStringLiteral("WrappedLabel"), [night](State state) {
        auto label = std::make_unique<WrappedLabel>(
            QStringLiteral("다락별 책상 위에 작은 컴퓨터를 차근차근 조립하면 모니터에 별빛이 켜져요"),
            Fonts::rounded(14, Fonts::Weight::medium), night ? Palette::cream : Palette::ink);
        label->setLineSpacing(3);
        if (state == State::pressed) {
            label->setMaximumLines(2);
            label->setMinimumScale(0.7);
        }
        if (state == State::selected)
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (state == State::disabled)
            label->setMaximumLines(1);
        // Asked for last, so that the height reflects the spacing, line limit and scale set above.
        label->resize(150, label->heightForWidth(150));
        return std::unique_ptr<QWidget>(std::move(label));
    }));
    const QImage sheet = stack(rows, GetParam().colour);
    // Written ahead of the checks, so the sheet is there to look at when one of them fails.
    save(sheet, QStringLiteral("kit-gallery-%1.png").arg(QString::fromLatin1(GetParam().name)));

    // A pressed round control darkens its chip; with reduce motion it keeps its size.
    const auto centreOf = [](const QImage& image) {
        // pixel() counts device pixels, so this is one point above the middle.
        return image.pixel(image.width() / 2, image.height() / 2 - 2);
    };
    EXPECT_LT(luminance(centreOf(cell("RoundControl 37/pressed"))), luminance(centreOf(cell("RoundControl 37/normal"))));
    // The chip's rim meets the sky at the same place pressed or not when motion is reduced.
    const QImage& still = cell("RoundControl 52, reduce motion/normal");
    const QImage& held = cell("RoundControl 52, reduce motion/pressed");
    const int edgeY = still.height() / 2;
    // Zero means not found yet, so each scan keeps the first bright column after column 0.
    int stillEdge = 0;
    int heldEdge = 0;
    for (int x = 0; x < still.width() / 2; ++x) {
        // The threshold is about 236.3. The day sky reaches about 224.2 and the night about 39.2,
        // so neither is taken for the chip.
        if (!stillEdge && luminance(still.pixel(x, edgeY)) > luminance(qRgb(240, 236, 228)))
            stillEdge = x;
        // Pressing darkens the chip, so its threshold is 10 lower. At about 226.3 it still lies
        // above the day sky.
        if (!heldEdge && luminance(held.pixel(x, edgeY)) > luminance(qRgb(240, 236, 228)) - 10)
            heldEdge = x;
    }
    EXPECT_GT(stillEdge, 0);
    // A tolerance of one pixel is half a point; a chip that shrank when pressed would begin
    // further in.
    EXPECT_NEAR(heldEdge, stillEdge, 1);
    // The shadow falls below the chip, not above it (brown darkens the day and lightens the
    // night a little).
    const QImage& chip = cell("Chip/normal");
    const double sky = luminance(GetParam().colour.rgb());
    // The first chip spans 14 to 94 across and 10 to 44 down. So 54 is its middle, and the samples
    // sit 2 points below and above it, in pixel rows 92 and 16.
    const double below = luminance(chip.pixel(54 * 2, (10 + 34 + 2) * 2));
    const double above = luminance(chip.pixel(54 * 2, (10 - 2) * 2));
    EXPECT_GT(std::abs(below - sky), 3);
    EXPECT_NEAR(above, sky, 3);
    // The chosen segment stands on a cream pill.
    const QImage& chosen = cell("SegmentedPicker/selected");
    // With three segments side by side, five sixths across is the middle of the last one, which
    // setCurrent(2) chose. At 400 pixels that is column 333; row 6 is 3 points from the top.
    const QRgb pill = chosen.pixel(chosen.width() * 5 / 6, 6);
    EXPECT_NEAR(qRed(pill), Palette::cream.red(), 2);
    EXPECT_NEAR(qBlue(pill), Palette::cream.blue(), 2);
    // A switch that is on shows the tangerine track.
    const QImage& on = cell("Switch/selected");
    // Six points in from the left at half height. The colour must match exactly, unlike the
    // pill's.
    const QRgb track = on.pixel(12, on.height() / 2);
    EXPECT_EQ(QColor(track), Palette::tangerine);
    // A disabled button is fainter than the one in use.
    const QImage& normal = cell("ActionButton primary 56/normal");
    const QImage& disabled = cell("ActionButton primary 56/disabled");
    // Asks only that the two differ at this point of the face, not by how much.
    EXPECT_NE(normal.pixel(20, 20), disabled.pixel(20, 20));
}

// An alert over a sheet over the content, as a panel shows one.
TEST_P(KitGallery, DrawsAnAlertOverASheet)
{
    OverlayHost host;
    auto* content = new QWidget;
    // A plain child widget paints its palette's Window colour only with this set.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, GetParam().colour);
    content->setPalette(palette);
    host.setContent(content);
    host.resize(460, 680);
    auto* card = new QWidget;
    card->setAutoFillBackground(true);
    // The content keeps its own copy of the palette, so changing this one leaves its colour alone.
    palette.setColor(QPalette::Window, Palette::cream);
    card->setPalette(palette);
    host.setSheet(card, QSize(440, 640), QStringLiteral("내 책상"));
    AlertSpec spec;
    spec.title = QStringLiteral("이름 바꾸기");
    spec.message = QStringLiteral("14자까지 쓸 수 있어요.");
    spec.hasField = true;
    spec.fieldText = QStringLiteral("작업실 책상");
    spec.buttons.push_back({QStringLiteral("취소"), AlertButton::Role::cancel, {}, false});
    spec.buttons.push_back({QStringLiteral("저장"), AlertButton::Role::normal, {}, true});
    Alert* alert = host.showAlert(std::move(spec));
    const QImage picture = render(host, GetParam().colour);
    save(picture, QStringLiteral("kit-alert-%1.png").arg(QString::fromLatin1(GetParam().name)));
    // cardRect() is relative to the alert; adding the alert's position gives the coordinates the
    // picture uses.
    const QRectF cardRect = alert->cardRect().translated(alert->pos());
    EXPECT_EQ(QColor(picture.pixel(static_cast<int>(cardRect.center().x() * 2), static_cast<int>((cardRect.top() + 4) * 2))),
              Palette::cream);
    EXPECT_GE(cardRect.height(), 150);
    EXPECT_LE(cardRect.width(), Alert::kWidth);
    // The default button is the tangerine one, the cancel button sand.
    const QPoint save = alert->button(QStringLiteral("저장"))->geometry().center() + alert->pos();
    // Sampled 14 points above the button's centre, away from the title. High red alone would also
    // fit a pale colour; the low blue rules that out.
    const QRgb face = picture.pixel(save.x() * 2, (save.y() - 14) * 2);
    EXPECT_GT(qRed(face), 240);
    EXPECT_LT(qBlue(face), 110);
}

// The names day and night also end up in the picture file names, so the two runs do not overwrite
// each other.
INSTANTIATE_TEST_SUITE_P(Skies, KitGallery, testing::Values(kDay, kNight),
                         [](const testing::TestParamInfo<Background>& info) { return std::string(info.param.name); });

} // namespace
