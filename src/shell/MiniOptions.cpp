/*
 * Builds the menu items from the controller's state at the moment of filling, and holds the acts
 * behind them. Each act runs through a queued connection with the controller as its context, so it
 * starts after the menu has finished with the click and is dropped if the controller is gone
 * first. The acts keep a pointer to the controller and read the layout anew when they run. Changes
 * to the corner or size alone copy the layout, alter one field, pass it to setLayout and then call
 * applyLayout; the per-screen corners go through move instead.
 */
#include "shell/MiniOptions.h"

#include "desk/Localized.h"
#include "shell/DesktopController.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QActionGroup>
#include <QPointer>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace {

QString plainTitle(const QScreen* screen)
{
    // Trimming drops the space left over when maker or model is empty; with both empty the
    // output's name is used.
    const QString model = QStringLiteral("%1 %2").arg(screen->manufacturer(), screen->model()).trimmed();
    return model.isEmpty() ? screen->name() : model;
}

// A submenu that lives exactly as long as its item: clearing the menu deletes the item,
// and with it the submenu, so menus rebuilt on every opening leave nothing behind.
QMenu* addSubmenu(QMenu& menu, const QString& title)
{
    auto* submenu = new QMenu(title);
    // The menu must be the item's parent, as addAction(QAction*) takes no ownership and clear
    // deletes only actions the menu owns.
    auto* item = new QAction(title, &menu);
    item->setMenu(submenu);
    QObject::connect(item, &QObject::destroyed, submenu, &QObject::deleteLater);
    menu.addAction(item);
    return submenu;
}

// Every item acts once the menu is done with it: the act changes the controller, whose
// change rebuilds the tray menu, and that deletes the very item being activated.
QAction* addItem(QMenu& menu, const QString& title, DesktopController* controller, std::function<void()> act)
{
    QAction* item = menu.addAction(title);
    QObject::connect(item, &QAction::triggered, controller, std::move(act), Qt::QueuedConnection);
    return item;
}

QAction* addToggle(QMenu& menu, const QString& title, bool on, DesktopController* controller,
                   std::function<void(bool)> set)
{
    QAction* toggle = menu.addAction(title);
    toggle->setCheckable(true);
    // Set before the connection is made, so building a checked item does not call the setter.
    toggle->setChecked(on);
    QObject::connect(toggle, &QAction::toggled, controller, std::move(set), Qt::QueuedConnection);
    return toggle;
}

void addCorners(QMenu& menu, DesktopController* controller, const std::function<void(MiniCorner)>& choose)
{
    // Each item captures its own copy of choose, because the items outlive this call.
    for (MiniCorner corner : kAllMiniCorners)
        addItem(menu, rawValue(corner), controller, [choose, corner] { choose(corner); });
}

} // namespace

namespace MiniOptions {

QString moodName(Mood mood)
{
    switch (mood) {
    case Mood::day: return localized("포근한 낮");
    case Mood::sunset: return localized("저녁 노을");
    case Mood::night: return localized("고요한 밤");
    }
    return {};
}

QString screenTitle(const QScreen* screen)
{
    const QString title = plainTitle(screen);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool shared = std::ranges::any_of(
        screens, [&](const QScreen* other) { return other != screen && plainTitle(other) == title; });
    // Two monitors of the same model on DP-1 and DP-2 get their output names added; a title that
    // already is the output's name is not doubled.
    return shared && title != screen->name() ? QStringLiteral("%1 (%2)").arg(title, screen->name()) : title;
}

void cycleMood(DesktopController& desktop)
{
    Workbench& game = desktop.game();
    // Checked before the cue, so a refused press is silent too.
    if (game.busy())
        return;
    game.feedback().play(Cue::cup, 1);
    game.cycleMood();
}

void openFocusSettings(DesktopController& desktop)
{
    desktop.showStudio();
    desktop.game().setPanel(Panel::focus);
}

void place(DesktopController& desktop, MiniCorner corner)
{
    // Starting from the present layout keeps its screen and size.
    MiniLayout layout = desktop.layout();
    layout.anchor = anchor(corner);
    desktop.setLayout(layout);
    desktop.applyLayout();
}

void fill(QMenu& menu, DesktopController& desktop) { fill(menu, desktop, QGuiApplication::screens()); }

void fill(QMenu& menu, DesktopController& desktop, const QList<QScreen*>& screens)
{
    DesktopController* controller = &desktop;
    const Desk desk = desktop.game().currentDesk();

    addItem(menu, localized("작업실 열기"), controller, [controller] { controller->showStudio(); });
    // Raw value 2 wraps to (2 + 1) % 3 = 0; this needs the moods numbered 0 to 2 without gaps.
    const Mood next = static_cast<Mood>((rawValue(desk.mood) + 1) % 3);
    addItem(menu, localized("시간대 바꾸기 · %1$@", moodName(next)), controller, [controller] { cycleMood(*controller); });
    if (desk.hasTimerObject())
        addItem(menu, localized("포모도로 설정"), controller, [controller] { openFocusSettings(*controller); });
    menu.addSeparator();

    QMenu* position = addSubmenu(menu, localized("위치"));
    addCorners(*position, controller, [controller](MiniCorner corner) { place(*controller, corner); });
    if (screens.size() >= 2) {
        position->addSeparator();
        for (QScreen* screen : screens) {
            // screenTitle looks for equal names among the application's screens, not in the list
            // given here.
            QMenu* corners = addSubmenu(*position, screenTitle(screen));
            // The screen may be gone by the time a corner is chosen.
            QPointer<QScreen> target(screen);
            addCorners(*corners, controller, [controller, target](MiniCorner corner) {
                if (target)
                    controller->move(corner, target);
            });
        }
    }

    QMenu* sizes = addSubmenu(menu, localized("크기"));
    // An action group is exclusive by default, so one size is ticked at a time. The submenu owns
    // the group, and both go together.
    auto* sizeGroup = new QActionGroup(sizes);
    for (MiniSize size : kAllMiniSizes) {
        QAction* row = addItem(*sizes, title(size), controller, [controller, size] {
            MiniLayout layout = controller->layout();
            layout.size = size;
            controller->setLayout(layout);
            controller->applyLayout();
        });
        row->setCheckable(true);
        row->setChecked(desktop.layout().size == size);
        sizeGroup->addAction(row);
    }

    addToggle(menu, localized("하단 바 숨기기"), desktop.controlsHidden(), controller,
              [controller](bool on) { controller->setControlsHidden(on); });
    addToggle(menu, localized("애니메이션"), desktop.animate(), controller,
              [controller](bool on) { controller->setAnimate(on); });
    addToggle(menu, localized("클릭 통과"), desktop.passClicks(), controller,
              [controller](bool on) { controller->setPassClicks(on); });
}

} // namespace MiniOptions
