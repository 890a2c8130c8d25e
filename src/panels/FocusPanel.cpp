/*
 * Builds the focus timer's controls and keeps them in step with the current desk's session. The
 * panel holds no timer state: refresh reads the session, the clock and the notices, and writes
 * every changing widget from them. User input goes to the workbench or its notices, and their
 * change signals lead back to refresh. Since refresh also moves the mode picker, a flag is held
 * meanwhile so the picker's own signal is not taken for a user's choice.
 */
#include "panels/FocusPanel.h"

#include "desk/Desk.h"
#include "desk/FocusMode.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/FittingLabel.h"
#include "kit/Fonts.h"
#include "kit/PanelPage.h"
#include "kit/RoundControl.h"
#include "kit/RoundedBox.h"
#include "kit/SegmentedPicker.h"
#include "kit/Switch.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "panels/DigitLabel.h"
#include "panels/FocusDial.h"
#include "panels/FocusReadout.h"
#include "scene/Glyph.h"
#include "scene/Palette.h"
#include "workbench/ClockReading.h"
#include "workbench/FocusNotices.h"
#include "workbench/Workbench.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The order is that of the picker's segments: titles, object names, modeIndex and chooseMode all
// use the same index. A new mode also means changing the literal 3 in modeIndex and chooseMode.
constexpr FocusMode kModes[] = {FocusMode::work, FocusMode::rest, FocusMode::longRest};

// A mode that is not in the list falls back to the first segment.
int modeIndex(FocusMode mode)
{
    for (int i = 0; i < 3; ++i) {
        if (kModes[i] == mode)
            return i;
    }
    return 0;
}

// One of the four tomatoes of the current set: in full colour once filled, else grey and faint.
class ProgressDot final : public QWidget {
public:
    explicit ProgressDot(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(FocusPanel::kDotSide, FocusPanel::kDotSide);
        setFilled(false);
    }

    // The state is a dynamic property on the widget, not a member. It is invalid until first set,
    // so the constructor's call with false gets past the test and stores it.
    void setFilled(bool filled)
    {
        if (property("filled").isValid() && property("filled").toBool() == filled)
            return;
        setProperty("filled", filled);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const double ratio = devicePixelRatioF();
        const int pixels = static_cast<int>(std::ceil(FocusPanel::kDotSide * ratio));
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // This painter has to end before the pixels are changed directly below, hence the
            // scope.
            QPainter glyph(&image);
            Glyph::paint(glyph, QRectF(0, 0, pixels, pixels), Glyph::Kind::tomato);
        }
        const bool filled = property("filled").toBool();
        if (!filled) {
            // Saturation 0: every pixel takes its own lightness, keeping its opacity.
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    // The channels are premultiplied, so none exceeds the alpha, and neither does
                    // their weighted mean: the pixel stays valid with its old alpha. For 200, 80,
                    // 40 the grey is (200 * 11 + 80 * 16 + 40 * 5) / 32 = 115.
                    const int grey = qGray(line[x]);
                    line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
                }
            }
        }
        image.setDevicePixelRatio(ratio);
        QPainter painter(this);
        painter.setOpacity(filled ? 1 : FocusPanel::kEmptyDotOpacity);
        painter.drawImage(QPointF(0, 0), image);
    }
};

// Draws a step button faint while it cannot be used.
void setStepEnabled(RoundControl* button, bool enabled)
{
    button->setEnabled(enabled);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(button->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(button);
        button->setGraphicsEffect(effect);
    }
    effect->setOpacity(enabled ? 1 : FocusPanel::kDisabledOpacity);
}

WrappedLabel* noticeText(const QString& text, QWidget* parent)
{
    auto* label = new WrappedLabel(text, Type::body.font(), Palette::ink, parent);
    label->setLineSpacing(3);
    return label;
}

} // namespace

FocusPanel::FocusPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    // The pointer is used without further tests throughout the panel, so a workbench has to exist
    // before the panel and stay for as long as the panel is in use.
    Q_ASSERT(services.game);
    setObjectName(QStringLiteral("focusPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new PanelPage(this);
    page->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(page);
    QWidget* content = page->content();
    QVBoxLayout* column = page->column();
    column->setSpacing(kSpacing);
    column->setContentsMargins(kSideMargin, kEndMargin, kSideMargin, kEndMargin);

    // 1. The mode picker.
    QStringList names;
    for (const FocusMode mode : kModes)
        names << title(mode);
    m_modes = new SegmentedPicker(names, content);
    m_modes->setObjectName(QStringLiteral("modes"));
    m_modes->setAccessibleName(localized("타이머 모드"));
    // Assumes one segment for each entry of kModes, which holds because the names above are built
    // from the same array.
    for (int i = 0; i < m_modes->count(); ++i)
        m_modes->segment(i)->setObjectName(QStringLiteral("mode-") + rawValue(kModes[i]));
    connect(m_modes, &SegmentedPicker::currentChanged, this, &FocusPanel::chooseMode);
    column->addWidget(m_modes);

    // 2. The dial.
    m_dial = new FocusDial(content);
    column->addWidget(m_dial, 0, Qt::AlignHCenter);

    // 3. The duration row, or the status message.
    m_durationRow = new QWidget(content);
    m_durationRow->setObjectName(QStringLiteral("durationRow"));
    auto* duration = new QHBoxLayout(m_durationRow);
    duration->setContentsMargins(0, 0, 0, 0);
    duration->setSpacing(0);
    m_shorter = new RoundControl(QStringLiteral("minus"), localized("1분 줄이기"), kStepSide, services.frames,
                                 m_durationRow);
    m_shorter->setObjectName(QStringLiteral("shorter"));
    m_minutes = new DigitLabel(QString(), Type::title.font(), Palette::ink, m_durationRow);
    m_minutes->setObjectName(QStringLiteral("duration"));
    // A floor for the width keeps the step buttons from moving when the minutes go from two digits
    // to one, as long as the text fits within it.
    m_minutes->setMinimumWidth(kMinutesMinimumWidth);
    m_longer = new RoundControl(QStringLiteral("plus"), localized("1분 늘리기"), kStepSide, services.frames,
                                m_durationRow);
    m_longer->setObjectName(QStringLiteral("longer"));
    // The gaps are measured between the drawn circles and the text; a 37-point circle sits
    // inside a 44-point frame.
    const int stepGap = static_cast<int>(std::lround(kDurationSpacing - (m_shorter->frameSide() - kStepSide) / 2));
    duration->addStretch(1);
    // The layout receives the button's frame item and not the button itself, so the larger frame
    // is what gets placed.
    duration->addItem(m_shorter->frameItem());
    duration->addSpacing(stepGap);
    duration->addWidget(m_minutes);
    duration->addSpacing(stepGap);
    duration->addItem(m_longer->frameItem());
    duration->addStretch(1);
    // The handlers for the steps, reset and toggle leave the display alone; it follows when one of
    // the signals connected at the end of the constructor arrives.
    connect(m_shorter, &RoundControl::clicked, this, [this] { m_services.game->adjustFocusMinutes(-1); });
    connect(m_longer, &RoundControl::clicked, this, [this] { m_services.game->adjustFocusMinutes(1); });
    column->addWidget(m_durationRow);

    m_statusMessage = new WrappedLabel(QString(), Type::callout.bold().font(), Palette::cocoa, content);
    m_statusMessage->setObjectName(QStringLiteral("statusMessage"));
    m_statusMessage->setAlignment(Qt::AlignCenter);
    m_statusMessage->setMinimumHeight(kStatusMessageMinimumHeight);
    column->addWidget(m_statusMessage);

    // 4. The controls.
    auto* controls = new QHBoxLayout;
    m_reset = new RoundControl(QStringLiteral("arrow.counterclockwise"), localized("타이머 초기화"), kResetSide,
                               services.frames, content);
    m_reset->setObjectName(QStringLiteral("resetTimer"));
    connect(m_reset, &RoundControl::clicked, this, [this] { m_services.game->resetFocus(); });
    // The title starts empty and the icon is provisional, as refresh sets both from the session.
    m_toggle = new ActionButton(QString(), QStringLiteral("play.fill"), kToggleHeight, false, services.frames, content);
    m_toggle->setObjectName(QStringLiteral("toggleTimer"));
    connect(m_toggle, &ActionButton::clicked, this, [this] { m_services.game->toggleFocus(); });
    controls->setSpacing(kControlsSpacing);
    controls->addItem(m_reset->frameItem());
    controls->addWidget(m_toggle, 1);
    column->addLayout(controls);

    // 5. The completed row.
    auto* completed = new QHBoxLayout;
    completed->setContentsMargins(3, 0, 3, 0);
    completed->setSpacing(kDotSpacing);
    for (int i = 0; i < kDotCount; ++i) {
        auto* dot = new ProgressDot(content);
        dot->setObjectName(QStringLiteral("dot-") + QString::number(i));
        completed->addWidget(dot);
        // Kept in display order, since refresh uses the position in the array as the index for
        // isDotFilled.
        m_dots[static_cast<std::size_t>(i)] = dot;
    }
    completed->addStretch(1);
    m_completed = new FittingLabel(QString(), Type::callout.heavy().font(), Palette::ink,
                                   kCompletedMinimumScale, content);
    m_completed->setObjectName(QStringLiteral("completed"));
    m_completed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    completed->addWidget(m_completed);
    column->addLayout(completed);

    // 6. The notification box.
    auto* box = new RoundedBox(kNoticeRadius, kNoticeBox, content);
    box->setObjectName(QStringLiteral("noticeBox"));
    auto* notices = new QVBoxLayout(box);
    notices->setContentsMargins(kNoticePadding, kNoticePadding, kNoticePadding, kNoticePadding);
    notices->setSpacing(kNoticeSpacing);
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(kNoticeSpacing);
    const QString switchTitle = localized("종료 알림");
    auto* switchLabel = new FittingLabel(switchTitle, Type::label.font(), Palette::ink, 1, box);
    m_notify = new Switch(services.frames, box);
    m_notify->setObjectName(QStringLiteral("notify"));
    m_notify->setAccessibleName(switchTitle);
    connect(m_notify, &Switch::clicked, this, &FocusPanel::switchNotices);
    switchRow->addWidget(switchLabel, 1);
    switchRow->addWidget(m_notify);
    notices->addLayout(switchRow);
    // Created with its full text and shown or hidden by refresh, so a failure needs no new widget.
    m_failure = noticeText(localized("알림을 예약하지 못했어요. 설정을 확인해 주세요."), box);
    m_failure->setObjectName(QStringLiteral("noticeFailure"));
    notices->addWidget(m_failure);
    auto* note = noticeText(localized("집중을 네 번 마치면 긴 휴식을 제안해요. 다음 구간은 직접 시작해요. "
                                      "이 책상에서 시계를 모두 치우면 타이머가 잠시 멈춰요."),
                            box);
    note->setObjectName(QStringLiteral("noticeNote"));
    notices->addWidget(note);
    column->addWidget(box);
    column->addStretch(1);

    // Everything that can alter the display ends in the same refresh: a change of the shelf, a new
    // clock date and the three states of the notices.
    Workbench* game = m_services.game;
    connect(game, &Workbench::shelfChanged, this, &FocusPanel::refresh);
    connect(&game->reading(), &ClockReading::dateChanged, this, &FocusPanel::refresh);
    FocusNotices* focusNotices = &game->notices();
    connect(focusNotices, &FocusNotices::allowedChanged, this, &FocusPanel::refresh);
    connect(focusNotices, &FocusNotices::requestingChanged, this, &FocusPanel::refresh);
    connect(focusNotices, &FocusNotices::failedChanged, this, &FocusPanel::refresh);
    // Fills the texts left empty above, as no signal has arrived yet. It comes last because
    // refresh touches nearly every widget created here.
    refresh();
}

// Asked for anew at each call, so after a switch to another desk the next refresh shows that
// desk's timer.
FocusSession FocusPanel::session() const { return m_services.game->currentDesk().focusSession(); }

// Both kinds of rest share one tint.
QColor FocusPanel::tint(const FocusSession& session)
{
    return session.mode == FocusMode::work ? Palette::tangerine : kRestTint;
}

// The count runs from 1 to a full set and then starts over. With four phases to a set, 4 completed
// gives 3 and fills dots 0 to 3, so the full row stays visible until the fifth, which gives 0 and
// fills dot 0 alone. The first test keeps a count of 0 from filling any dot.
bool FocusPanel::isDotFilled(std::int64_t completed, int index)
{
    return completed >= 1 && (completed - 1) % FocusSession::kPhasesPerLongRest >= index;
}

void FocusPanel::refresh()
{
    // Blocks chooseMode while the picker is set below; without it, a change signal from the picker
    // would call refresh again from inside refresh. Any early return added here must clear the
    // flag first.
    m_refreshing = true;
    const FocusSession focus = session();
    // One session and one time serve the whole pass, so the ring, countdown and texts agree with
    // each other.
    const Date now = m_services.game->reading().date();
    const bool idle = focus.isIdle();
    const bool running = focus.isRunning();
    const bool paused = focus.isPaused();
    const bool finished = FocusReadout::isFinished(focus);
    const QString mode = title(focus.mode);
    const std::int64_t minutes = focus.minutes(focus.mode);

    m_modes->setCurrent(modeIndex(focus.mode));
    // The mode can be changed before a start or after the end, but not while a phase is running or
    // paused.
    m_modes->setEnabled(idle || finished);

    const std::int64_t remaining = FocusReadout::shownSeconds(focus, now);
    const double length = static_cast<double>(minutes) * 60;
    FocusDial::Content dial;
    // The ring shows what is left: 375 seconds of a 25 minute phase are 375 / 1500 = 0.25. A
    // finished phase shows a full ring although no time remains, and a length of 0 gives an empty
    // ring instead of a division by zero.
    dial.progress = finished ? 1.0 : (length > 0 ? static_cast<double>(remaining) / length : 0.0);
    dial.tint = tint(focus);
    dial.glyph = FocusReadout::glyph(focus);
    dial.remaining = FocusReadout::countdown(remaining);
    // Finished is tested first, so it takes precedence over the other states; what is left after
    // running and paused is the ready state.
    if (finished)
        dial.status = localized("%1$@ 완료", mode);
    else if (running)
        dial.status = localized("%1$@ 중", mode);
    else if (paused)
        dial.status = localized("%1$@ 일시 정지", mode);
    else
        dial.status = localized("%1$@ 준비", mode);
    m_dial->setContent(dial);

    // Exactly one of the two is visible, so they take turns in the same place in the column.
    m_durationRow->setVisible(idle);
    m_statusMessage->setVisible(!idle);
    if (idle) {
        m_minutes->setText(localized("%1$@분", minutes));
        const std::int64_t limit =
            focus.mode == FocusMode::work ? FocusSession::kMaxWorkMinutes : FocusSession::kMaxRestMinutes;
        // Enabled from one minute above the minimum, so a step down cannot go below it. The other
        // button stops at the limit, which depends on whether the mode is work or a rest.
        setStepEnabled(m_shorter, minutes >= FocusSession::kMinMinutes + 1);
        setStepEnabled(m_longer, minutes < limit);
    } else if (finished) {
        m_statusMessage->setText(localized("수고했어요. 다음은 %1$@ 시간이에요.", title(focus.nextMode())));
    } else if (paused) {
        m_statusMessage->setText(localized("잠시 멈췄어요."));
    } else {
        // Reached when the session is neither idle, finished nor paused, which leaves a running
        // phase.
        m_statusMessage->setText(localized("다른 일을 해도 타이머는 계속 흘러요."));
    }

    m_reset->setVisible(!idle);
    m_toggle->setTitle(focus.actionTitle());
    m_toggle->setIcon(running ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));

    // The casts are valid because the constructor puts nothing but ProgressDot objects in m_dots.
    // A dot whose state is unchanged returns early and does not repaint.
    for (int i = 0; i < kDotCount; ++i)
        static_cast<ProgressDot*>(m_dots[static_cast<std::size_t>(i)])->setFilled(isDotFilled(focus.completed, i));
    m_completed->setText(localized("집중 %1$@회 완료", focus.completed));

    // The switch shows what the notices hold, not what was clicked: a request in flight,
    // refused or failed leaves it where allowed is.
    const FocusNotices& notices = m_services.game->notices();
    m_notify->setChecked(notices.isAllowed());
    m_notify->setEnabled(!notices.isRequesting());
    // On this desktop nobody is asked for permission, so a refusal never happens; a missing
    // notification service shows as a failure.
    m_failure->setVisible(notices.hasFailed());
    m_refreshing = false;
}

// Ignores signals caused by refresh itself and any index outside kModes, such as -1. Choosing the
// mode already in use does not reach the workbench.
void FocusPanel::chooseMode(int index)
{
    if (m_refreshing || index < 0 || index >= 3)
        return;
    const FocusMode chosen = kModes[index];
    if (chosen != session().mode)
        m_services.game->selectFocusMode(chosen);
    // A choice the workbench refused (no timer on the desk) puts the picker back.
    refresh();
}

// The callback reads the shelf when it is called, not at the click, so it gets the state of that
// moment. It captures the workbench rather than the panel and so does not depend on the panel
// still existing. The refresh afterwards puts the switch back to the held value; later changes
// come in through the signals of the notices.
void FocusPanel::switchNotices(bool wanted)
{
    Workbench* game = m_services.game;
    game->notices().setAllowed(wanted, [game] { return game->shelf(); });
    refresh();
}
