/*
 * Holds one row per panel with its title, its scroll flag and a function that builds its page, and
 * answers the sheet's questions from that row. The row is found by the panel's raw value. The
 * comparison is the exception: its scroll answer comes from the game, and must agree with whether
 * its builder returns a page.
 */
#include "studio/PanelTable.h"

#include "desk/BuildReport.h"
#include "desk/Localized.h"
#include "panels/CollectionPanel.h"
#include "panels/ComparePanel.h"
#include "panels/DeskImagePage.h"
#include "panels/FocusPanel.h"
#include "panels/MonitorPanel.h"
#include "panels/NoteBoard.h"
#include "panels/PartsListPanel.h"
#include "panels/PastePanel.h"
#include "panels/PrivacyPanel.h"
#include "panels/PrizesPanel.h"
#include "panels/ReportPanel.h"
#include "panels/SettingsPanel.h"
#include "scene/ArtCaches.h"
#include "workbench/Workbench.h"

#include <array>

namespace {

// The title is stored as source text and passes through localized at each call.
struct Row {
    const char* title;
    // Whether the page scrolls in the sheet's container (the comparison only when empty).
    bool scrolls;
    QWidget* (*page)(const ViewServices&, QWidget*);
};

// Fits pages whose constructor takes the services and a parent; a page with other needs gets its
// own function, as monitor does.
template <typename Page>
QWidget* build(const ViewServices& services, QWidget* parent)
{
    return new Page(services, parent);
}

QWidget* none(const ViewServices&, QWidget*) { return nullptr; }

QWidget* monitor(const ViewServices& services, QWidget* parent)
{
    return new MonitorPanel(*services.game, *services.frames, services.art->sprites(), parent);
}

QWidget* compare(const ViewServices& services, QWidget* parent)
{
    // Null without a selected part, the same test that makes scrolls return true.
    return services.game->part() ? new ComparePanel(services, parent) : nullptr;
}

QWidget* report(const ViewServices& services, QWidget* parent)
{
    return BuildReport::evaluate(services.game->currentDesk()) ? new ReportPanel(services, parent) : nullptr;
}

// In raw-value order.
const std::array<Row, 13> kRows{{
    {"설정", true, build<SettingsPanel>},
    {"내 책상", true, build<CollectionPanel>},
    {"부품 목록", true, build<PartsListPanel>},
    {"홈 화면 위젯", true, none},
    {"책상 이미지", true, build<DeskImagePage>},
    {"서멀 바르기", false, build<PastePanel>},
    {"사양 비교", false, compare},
    {"내 PC 성능", true, report},
    {"별사탕 뽑기", false, build<PrizesPanel>},
    {"모니터 화면", false, monitor},
    {"포모도로", false, build<FocusPanel>},
    {"메모 보드", false, build<NoteBoard>},
    {"개인정보 처리방침", true, build<PrivacyPanel>},
}};

// The raw value is used as an index with no range check, so it must lie in 0 to 12 and the rows
// must keep the enum's order.
const Row& row(Panel panel) { return kRows[static_cast<std::size_t>(rawValue(panel))]; }

} // namespace

namespace PanelTable {

QString title(Panel panel) { return localized(row(panel).title); }

bool scrolls(Panel panel, const Workbench& game)
{
    // The flag in the comparison's row is not read, because this branch answers first.
    if (panel == Panel::compare)
        return !game.part();
    return row(panel).scrolls;
}

QWidget* makePage(Panel panel, const ViewServices& services, QWidget* parent)
{
    return row(panel).page(services, parent);
}

} // namespace PanelTable
