/*
 * Stacks the sky, the desk, the confetti and the monitor sheet, and keeps them in line with the
 * workbench. The panel shown there is the single source of truth: backdrop, close control and
 * Escape merely ask the workbench to close it, and followPanel() answers its signal by building or
 * removing the sheet. The sky follows the desk's mood through a second signal. layoutSheet() does
 * both geometry and stacking, and runs on each resize and whenever a sheet is built.
 */
#include "studio/DeskStage.h"

#include "desk/Localized.h"
#include "kit/Fonts.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "panels/MonitorPanel.h"
#include "scene/Palette.h"
#include "studio/CelebrationOverlay.h"
#include "workbench/Workbench.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kCloseSide = 37;
constexpr int kHeaderSide = 22;
constexpr int kHeaderTop = 21;
constexpr int kSheetSpacing = 6;
// Black at an alpha of 60 out of 255, about 24 percent, so the desk stays visible behind the
// sheet.
constexpr QColor kBackdrop{0, 0, 0, 60};

// The sheet's round close control.
class CloseControl final : public PressButton {
public:
    using PressButton::PressButton;
    // Larger than the painted circle of 37, which leaves 3.5 points of clickable margin on each
    // side.
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        const QRectF circle(bounds.center().x() - kCloseSide / 2, bounds.center().y() - kCloseSide / 2, kCloseSide,
                            kCloseSide);
        painter.setBrush(Palette::sand);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(circle);
        painter.setPen(Palette::ink);
        painter.setFont(Symbols::font(kCloseSide * 0.44));
        painter.drawText(circle, Qt::AlignCenter, QString(Symbols::glyph(u"xmark")));
    }
};

// Dims the stage behind the sheet; a click on it closes the sheet.
class Backdrop final : public QWidget {
public:
    using QWidget::QWidget;
    // May be left empty, in which case a click does nothing.
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kBackdrop); }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (clicked)
            clicked();
    }
};

} // namespace

// Only the desk goes into the layout. The confetti overlay has to cover it, so layoutSheet() sizes
// it by hand.
DeskStage::DeskStage(InteractiveDesk::Services services, QWidget* parent)
    : QWidget(parent), m_services(services), m_desk(new InteractiveDesk(services, this)),
      m_celebration(new CelebrationOverlay(*services.game, *services.frames, this))
{
    setObjectName(QStringLiteral("deskStage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_desk);
    connect(services.game, &Workbench::panelChanged, this, &DeskStage::followPanel);
    connect(services.game, &Workbench::shelfChanged, this, [this] {
        m_sky.setMood(rawValue(m_services.game->currentDesk().mood));
        update();
    });
    // The signal reports later changes only, so the first mood is set here; likewise followPanel()
    // opens the sheet if the monitor panel is already chosen.
    m_sky.setMood(rawValue(services.game->currentDesk().mood));
    followPanel();
}

void DeskStage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_sky.paint(painter, QRectF(rect()));
}

void DeskStage::followPanel()
{
    Workbench& game = *m_services.game;
    const bool monitor = game.panel() == Panel::display;
    if (!monitor) {
        delete m_sheet;
        delete m_backdrop;
        m_sheet = nullptr;
        m_backdrop = nullptr;
        return;
    }
    // A repeated signal for the same panel keeps the open sheet and its state.
    if (m_sheet)
        return;
    auto* backdrop = new Backdrop(this);
    backdrop->clicked = [&game] { game.setPanel(std::nullopt); };
    m_backdrop = backdrop;

    m_sheet = new QWidget(this);
    m_sheet->setObjectName(QStringLiteral("panelSheet"));
    QPalette background = m_sheet->palette();
    background.setColor(QPalette::Window, Palette::cream);
    m_sheet->setPalette(background);
    m_sheet->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(m_sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSheetSpacing);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(kHeaderSide, kHeaderTop, kHeaderSide, 0);
    auto* title = new QLabel(localized("모니터 화면"), m_sheet);
    title->setFont(Fonts::rounded(24, Fonts::Weight::heavy));
    QPalette ink = title->palette();
    ink.setColor(QPalette::WindowText, Palette::ink);
    title->setPalette(ink);
    header->addWidget(title);
    header->addStretch(1);
    auto* close = new CloseControl(m_services.frames, m_sheet);
    close->setObjectName(QStringLiteral("closeSheet"));
    close->setAccessibleName(localized("닫기"));
    close->setToolTip(localized("닫기"));
    // Read once, when the sheet is built.
    close->press().setReduceMotion(game.reduceMotion());
    connect(close, &QAbstractButton::clicked, this, [&game] {
        if (game.panel())
            game.setPanel(std::nullopt);
    });
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(new MonitorPanel(game, *m_services.frames, m_sheet), 1);

    // Opening a sheet does not resize the stage, so no resize event would place it.
    layoutSheet();
    m_backdrop->show();
    m_sheet->show();
    m_sheet->raise();
    // Brings key presses to the stage, where Escape closes the sheet.
    setFocus();
}

// Each raise() goes above the one before, so the call order fixes the stacking: confetti,
// backdrop, sheet.
void DeskStage::layoutSheet()
{
    m_celebration->setGeometry(rect());
    m_celebration->raise();
    if (!m_sheet)
        return;
    m_backdrop->setGeometry(rect());
    m_backdrop->raise();
    // A stage 430 wide gives 414 and an x of 8; one 380 wide gives the minimum of 400 and an x of
    // -10, cut off equally on both sides. Vertically the offset stops at 0, so a stage that is too
    // low loses the sheet's bottom and keeps its header.
    const int width = std::clamp(this->width() - kSheetMargin, kSmallestSheet.width(), kLargestSheet.width());
    const int height = std::clamp(this->height(), kSmallestSheet.height(), kLargestSheet.height());
    m_sheet->setGeometry((this->width() - width) / 2, std::max(0, (this->height() - height) / 2), width, height);
    m_sheet->raise();
}

void DeskStage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSheet();
}

void DeskStage::keyPressEvent(QKeyEvent* event)
{
    // Without a sheet, Escape is passed on like any other key.
    if (event->key() == Qt::Key_Escape && m_sheet) {
        m_services.game->setPanel(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}
