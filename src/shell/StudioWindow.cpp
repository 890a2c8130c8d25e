#include "shell/StudioWindow.h"

#include "desk/Localized.h"
#include "kit/Fonts.h"
#include "kit/Symbols.h"
#include "scene/Palette.h"
#include "shell/DesktopController.h"
#include "shell/ShellShortcuts.h"
#include "workbench/Preferences.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize kStartSize{460, 760};
constexpr QSize kMinimumSize{420, 600};
constexpr QSize kMaximumSize{620, 1050};
constexpr int kTitleBarHeight = 44;

QString colorName(const QColor& color) { return color.name(QColor::HexRgb); }

QWidget* makeTitleBar(DesktopController& desktop, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setFixedHeight(kTitleBarHeight);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Palette::cream);
    bar->setPalette(palette);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(18, 0, 18, 0);
    auto* symbol = new QLabel(QString(Symbols::glyph(u"hammer.fill")), bar);
    symbol->setFont(Symbols::font(16));
    auto* title = new QLabel(localized("작업실"), bar);
    title->setFont(Fonts::rounded(14, Fonts::Weight::heavy));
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
    showMini->setIcon(Symbols::icon(u"pip.enter", Palette::cream, 32));
    showMini->setFont(Fonts::rounded(14, Fonts::Weight::bold));
    showMini->setFixedHeight(30);
    showMini->setCursor(Qt::PointingHandCursor);
    showMini->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                           " border-radius: 15px; padding: 0 14px; }")
                                .arg(colorName(Palette::cream), colorName(Palette::ink)));
    QObject::connect(showMini, &QPushButton::clicked, &desktop, [&desktop] { desktop.showMini(); });
    row->addWidget(showMini);
    return bar;
}

} // namespace

StudioWindow::StudioWindow(DesktopController& desktop, QWidget* content)
    : QWidget(nullptr, Qt::Window), m_desktop(desktop)
{
    setObjectName(QStringLiteral("studio"));
    setWindowTitle(localized("다락별"));
    setMinimumSize(kMinimumSize);
    setMaximumSize(kMaximumSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeTitleBar(desktop, this));
    if (!content) {
        content = new QWidget(this);
        content->setAutoFillBackground(true);
    }
    content->setParent(this);
    column->addWidget(content, 1);
    addShellShortcuts(*this, desktop);

    const auto saved = desktop.defaults().data(QString::fromLatin1(DesktopController::kStudioFrameKey));
    if (!saved || !restoreGeometry(*saved)) {
        QSize size = kStartSize;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            size.setHeight(std::min(size.height(), screen->availableGeometry().height()));
        resize(size.expandedTo(kMinimumSize));
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

void StudioWindow::saveFrame()
{
    m_desktop.defaults().setData(QString::fromLatin1(DesktopController::kStudioFrameKey), saveGeometry());
}

void StudioWindow::closeEvent(QCloseEvent* event)
{
    // Closing only puts the studio away (it is never deleted on close); the program goes on
    // in the tray. The close is accepted, so that quitting is never held up by it.
    event->accept();
}

void StudioWindow::hideEvent(QHideEvent* event)
{
    saveFrame();
    QWidget::hideEvent(event);
}
