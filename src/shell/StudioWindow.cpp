/*
 * Puts the studio window together, decides where it opens and keeps its place and palette up to
 * date. The constructor stacks a title bar over the content, then picks a rectangle: the saved
 * place, Qt's own geometry data or a computed start. The first show arms a timer that corrects the
 * rectangle once against the real frame, and hiding writes it back under the key the constructor
 * reads. The workbench's shelf signal leads to the palette switch between day and night. Closing
 * tells the controller and keeps the widgets; the native window is given back by a separate call
 * once the studio is hidden.
 */
#include "shell/StudioWindow.h"

#include "desk/Localized.h"
#include "kit/Decoration.h"
#include "kit/Fonts.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "kit/WidgetColors.h"
#include "scene/Palette.h"
#include "shell/DesktopController.h"
#include "shell/ShellShortcuts.h"
#include "shell/WindowAccessibility.h"
#include "workbench/Preferences.h"
#include "workbench/Workbench.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr QSize kStartSize{460, 760};
constexpr QSize kMinimumSize{420, 600};
constexpr QSize kMaximumSize{620, 1050};
constexpr int kTitleBarHeight = 44;
// What a window manager's frame takes before it has said (a title bar and thin edges).
constexpr QMargins kLikelyFrame{4, 32, 4, 4};
// The saved place: "studio x y width height", the rectangle inside the frame.
constexpr const char* kPlaceTag = "studio";

QString colorName(const QColor& color) { return color.name(QColor::HexRgb); }

// Qt's own widgets at night (scroll bars, fields, menus): warm dark surfaces, cream text,
// tangerine highlights. The panel sheet keeps its light palette whatever the window's.
QPalette nightPalette()
{
    const QColor surface = Palette::nightSurface;
    const QColor base = Palette::nightBase;
    const QColor raised = Palette::nightRaised;
    QPalette night = WidgetColors{surface, base, raised, Palette::cream}.applied(QPalette());
    // setColor with a group touches that group alone, so disabled and inactive widgets would
    // otherwise keep whatever the starting palette gave them. lighter(130) multiplies a colour's
    // brightness by 1.3, darker(120) divides it by 1.2.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colorGroup = static_cast<QPalette::ColorGroup>(group);
        night.setColor(colorGroup, QPalette::Light, raised.lighter(130));
        night.setColor(colorGroup, QPalette::Midlight, raised.lighter(115));
        night.setColor(colorGroup, QPalette::Mid, surface.darker(120));
        night.setColor(colorGroup, QPalette::Dark, base.darker(130));
        night.setColor(colorGroup, QPalette::Shadow, Qt::black);
        night.setColor(colorGroup, QPalette::BrightText, Palette::cream);
        night.setColor(colorGroup, QPalette::ToolTipBase, raised);
        night.setColor(colorGroup, QPalette::Link, Palette::tangerine);
    }
    return night;
}

QWidget* makeTitleBar(DesktopController& desktop, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setFixedHeight(kTitleBarHeight);
    // A plain child widget paints no background by default, and the window's night surface would
    // show through. Only the Window role is set on the bar itself, so it stays cream at night
    // while its other roles go on following the window.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Palette::cream);
    bar->setPalette(palette);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(18, 0, 18, 0);
    auto* symbol = new QLabel(QString(Symbols::glyph(u"hammer.fill")), bar);
    symbol->setFont(Symbols::font(16));
    // The glyph is a private-use character of the symbol font: nothing to read aloud.
    Decoration::hideFromAccessibility(symbol);
    auto* title = new QLabel(localized("작업실"), bar);
    title->setFont(Type::body.heavy().font());
    for (QLabel* label : {symbol, title})
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colorName(Palette::ink)));
    row->addWidget(symbol);
    row->addWidget(title);
    row->addStretch(1);

    auto* showMini = new QPushButton(localized("미니 책상 띄우기"), bar);
    showMini->setObjectName(QStringLiteral("showMini"));
    showMini->setAccessibleName(localized("미니 책상 띄우기"));
    // The shortcut is Ctrl+2 here, so the hint names that key.
    showMini->setToolTip(localized("다른 앱 위에 책상과 타이머를 띄워요 (Ctrl+2)"));
    showMini->setAccessibleDescription(showMini->toolTip());
    showMini->setIcon(Symbols::icon(u"pip.enter", Palette::cream, 32));
    showMini->setFont(Type::body.bold().font());
    // Twice the 15 pixel radius in the style sheet, which makes the ends half circles; the two
    // numbers change together.
    showMini->setFixedHeight(30);
    showMini->setCursor(Qt::PointingHandCursor);
    showMini->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                           " border-radius: 15px; padding: 0 14px; }")
                                .arg(colorName(Palette::cream), colorName(Palette::ink)));
    // The controller is also the connection's context, so the connection ends with it and the
    // captured reference is not used afterwards.
    QObject::connect(showMini, &QPushButton::clicked, &desktop, [&desktop] { desktop.showMini(); });
    row->addWidget(showMini);
    return bar;
}

} // namespace

StudioWindow::StudioWindow(DesktopController& desktop, QWidget* content)
    : QWidget(nullptr, Qt::Window), m_desktop(desktop)
{
    WindowAccessibility::install();
    setObjectName(QStringLiteral("studio"));
    setWindowTitle(localized("다락별"));
    setMinimumSize(kMinimumSize);
    setMaximumSize(kMaximumSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeTitleBar(desktop, this));
    // Null is allowed: an empty filled widget then takes the space under the title bar. Content
    // that was passed in is reparented below, so the window owns and deletes it.
    if (!content) {
        content = new QWidget(this);
        content->setAutoFillBackground(true);
    }
    content->setParent(this);
    column->addWidget(content, 1);
    addShellShortcuts(*this, desktop);
    connect(&desktop.game(), &Workbench::shelfChanged, this, &StudioWindow::followMood);
    // The signal tells only of later changes, so the mood at the start is applied by hand. A day
    // desk matches the initial m_dark and leaves the palette alone.
    followMood();

    const auto saved = desktop.defaults().data(QString::fromLatin1(DesktopController::kStudioFrameKey));
    const std::optional<QRect> place = saved ? savedGeometry(*saved) : std::nullopt;
    const auto onAScreen = [](const QRect& rect) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen->availableGeometry().contains(rect.center()))
                return true;
        }
        return false;
    };
    // A place counts only while its centre lies in some screen's free area, so one left on an
    // unplugged monitor is passed over. It then goes to the computed start, since restoreGeometry
    // is tried only on data that savedGeometry turned down.
    if (place && onAScreen(*place)) {
        setGeometry(*place);
    } else if (!place && saved && restoreGeometry(*saved)) {
        // A place saved by an earlier version, in Qt's own form.
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(startGeometry(screen->availableGeometry(), kLikelyFrame));
    } else {
        resize(kStartSize);
    }
}

QRect StudioWindow::startGeometry(const QRect& available, const QMargins& frame)
{
    // With the likely frame (32 above, 4 below) an area 720 high leaves 684, so the window is 460
    // x 684. An area of 1080 leaves 1044, cut to 760; one of 600 leaves 564, raised to the minimum
    // of 600.
    const int room = available.height() - frame.top() - frame.bottom();
    const QSize size(kStartSize.width(), std::clamp(room, kMinimumSize.height(), kStartSize.height()));
    QRect inside(QPoint(), size);
    inside.moveCenter(available.center());
    // Centre the whole frame, not only the inside.
    inside.translate((frame.left() - frame.right()) / 2, (frame.top() - frame.bottom()) / 2);
    // When even the minimum height does not fit, the top edge wins: the title bar stays within
    // reach and the bottom runs over.
    if (inside.top() - frame.top() < available.top())
        inside.moveTop(available.top() + frame.top());
    return inside;
}

std::optional<QRect> StudioWindow::savedGeometry(const QByteArray& data)
{
    // Splits text such as "studio 100 80 460 760" into the tag and four numbers. Data of another
    // form fails on the count, the tag or a number.
    const QList<QByteArray> fields = data.simplified().split(' ');
    if (fields.size() != 5 || fields[0] != kPlaceTag)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = fields[i + 1].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect rect(values[0], values[1], values[2], values[3]);
    // A size outside the window's limits refuses the whole place instead of being clamped. The
    // position is not judged here: negative coordinates are valid beside or above the primary
    // screen, and the constructor checks the centre against the screens.
    if (rect.width() < kMinimumSize.width() || rect.height() < kMinimumSize.height()
        || rect.width() > kMaximumSize.width() || rect.height() > kMaximumSize.height())
        return std::nullopt;
    return rect;
}

QByteArray StudioWindow::geometryData(const QRect& geometry)
{
    // The exact form savedGeometry() reads, so a rectangle within the size limits comes back
    // unchanged.
    return QByteArray(kPlaceTag) + ' ' + QByteArray::number(geometry.x()) + ' ' + QByteArray::number(geometry.y()) + ' '
        + QByteArray::number(geometry.width()) + ' ' + QByteArray::number(geometry.height());
}

void StudioWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show is corrected; later ones leave the window where the user put it.
    if (m_fitted)
        return;
    m_fitted = true;
    // The frame's size arrives from the window manager a moment after the window is shown.
    QTimer::singleShot(300, this, &StudioWindow::fitFrame);
}

void StudioWindow::fitFrame()
{
    QScreen* screen = this->screen();
    if (!screen || !isVisible())
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameGeometry();
    if (available.contains(frame))
        return;
    // Both rectangles use the same desktop coordinates, so the gaps between their edges are the
    // real frame, in place of the guess in kLikelyFrame.
    const QMargins margins(geometry().left() - frame.left(), geometry().top() - frame.top(),
                           frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
    QRect inside = geometry();
    // The height can only shrink, as its upper bound is the present one. On an area from 0 to 719
    // with margins of 32 and 4, an inside of 760 becomes 684, its bottom moves to 715 and its top
    // lands on 32. The clamp needs the present height to be at least minimumHeight(), which the
    // window's own minimum ensures.
    inside.setHeight(std::clamp(available.height() - margins.top() - margins.bottom(), minimumHeight(), inside.height()));
    if (inside.bottom() + margins.bottom() > available.bottom())
        inside.moveBottom(available.bottom() - margins.bottom());
    // Checked after the bottom, so that the title bar wins when both edges cannot fit.
    if (inside.top() - margins.top() < available.top())
        inside.moveTop(available.top() + margins.top());
    setGeometry(inside);
}

bool StudioWindow::isSceneActive(const DesktopController& desktop) { return desktop.visible() && !desktop.mini(); }

void StudioWindow::followMood()
{
    const bool dark = m_desktop.game().currentDesk().mood == Mood::night;
    // A signal that leaves the mood as it was stops here, which spares passing the palette down
    // through the child widgets again.
    if (dark == m_dark)
        return;
    m_dark = dark;
    // By day the window takes the application's own palette again.
    setPalette(dark ? nightPalette() : QPalette());
}

void StudioWindow::saveFrame()
{
    m_desktop.defaults().setData(QString::fromLatin1(DesktopController::kStudioFrameKey), geometryData(geometry()));
}

void StudioWindow::releaseNativeWindow()
{
    // Without a window handle there is nothing to give back, so a repeated call does nothing.
    if (isVisible() || !windowHandle())
        return;
    destroy();
}

void StudioWindow::closeEvent(QCloseEvent* event)
{
    // Closing only puts the studio away (it is never deleted on close); the program goes on
    // in the tray. The close is accepted, so that quitting is never held up by it.
    event->accept();
    m_desktop.studioClosed();
}

void StudioWindow::hideEvent(QHideEvent* event)
{
    // An accepted close hides the window too, so its place is stored here whether it was closed or
    // hidden by a call.
    saveFrame();
    QWidget::hideEvent(event);
}
