#include "panels/SettingsPanel.h"

#include "desk/Desk.h"
#include "desk/Localized.h"
#include "kit/Decoration.h"
#include "kit/Divider.h"
#include "kit/FittingLabel.h"
#include "kit/Fonts.h"
#include "kit/PressButton.h"
#include "kit/RoundedBox.h"
#include "kit/Switch.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "scene/Palette.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

constexpr double kRowTextSize = Type::heading.size;
// The symbol's column before a row's title, so the titles line up.
constexpr double kSymbolColumn = 26;
constexpr double kSymbolSpacing = 8;
constexpr double kChevronSize = 13;
constexpr double kDisabledOpacity = 0.45;

// The page's scroll area takes the column's minimum height as the least height of its
// content, and a wrapped label's minimum is its height at a few syllables' width, far
// taller than it is ever shown. Leaving the vertical minimum out lets the label's height
// follow from its width alone, so the page scrolls only as far as the text reaches.
void takeHeightFromWidth(QWidget* label)
{
    QSizePolicy policy = label->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
}

QFont rowFont() { return Fonts::rounded(kRowTextSize, Fonts::Weight::bold); }

// Paints a row's symbol and title at the leading edge of bounds.
void paintTitle(QPainter& painter, const QRectF& bounds, const QString& symbol, const QString& title)
{
    painter.setPen(Palette::ink);
    painter.setFont(Symbols::font(kRowTextSize));
    painter.drawText(QRectF(bounds.left(), bounds.top(), kSymbolColumn, bounds.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString(Symbols::glyph(symbol)));
    const QFont font = rowFont();
    painter.setFont(font);
    const double left = bounds.left() + kSymbolColumn + kSymbolSpacing;
    const QRectF text(left, bounds.top(), std::max(0.0, bounds.right() - left), bounds.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(title, Qt::ElideRight, text.width()));
}

double titleWidth(const QString& title)
{
    return kSymbolColumn + kSymbolSpacing + QFontMetricsF(rowFont()).horizontalAdvance(title);
}

// Sand at 60 %, the sound and shortcut cards' ground.
QColor cardFill() { return Palette::withOpacity(Palette::sand, SettingsPanel::kCardOpacity); }

// A switch's symbol and title; a click on it flips the switch, as a click on the switch
// does. Screen readers read the switch, which carries the title, so this is decoration.
class SwitchTitle final : public QWidget {
public:
    SwitchTitle(const QString& symbol, const QString& title, Switch* toggle, QWidget* parent)
        : QWidget(parent), m_symbol(symbol), m_title(title), m_switch(toggle)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        Decoration::hideFromAccessibility(this);
    }

    QSize sizeHint() const override
    {
        return {static_cast<int>(std::ceil(titleWidth(m_title))), static_cast<int>(Switch::kHeight)};
    }
    QSize minimumSizeHint() const override { return {static_cast<int>(kSymbolColumn), sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        if (!isEnabled())
            painter.setOpacity(kDisabledOpacity);
        paintTitle(painter, QRectF(rect()), m_symbol, m_title);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_switch->isEnabled())
            m_switch->click();
    }

private:
    QString m_symbol;
    QString m_title;
    Switch* m_switch;
};

// A shortcut to another panel: its symbol and title, and a chevron at the trailing edge;
// the whole row takes the click.
class ShortcutRow final : public PressButton {
public:
    ShortcutRow(const QString& symbol, const QString& title, FrameClock* frames, QWidget* parent)
        : PressButton(frames, parent), m_symbol(symbol)
    {
        setText(title);
        setAccessibleName(title);
        setFixedHeight(SettingsPanel::kShortcutHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        return {static_cast<int>(std::ceil(titleWidth(text()) + kSymbolSpacing + kChevronSize)),
                SettingsPanel::kShortcutHeight};
    }
    QSize minimumSizeHint() const override { return {0, SettingsPanel::kShortcutHeight}; }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        // A clear fill, so the press effect takes the whole row and not only its glyphs.
        painter.fillRect(bounds, Qt::transparent);
        const QFont chevron = Symbols::font(kChevronSize);
        const QString glyph(Symbols::glyph(u"chevron.right"));
        const double chevronWidth = QFontMetricsF(chevron).horizontalAdvance(glyph);
        paintTitle(painter, bounds.adjusted(0, 0, -(chevronWidth + kSymbolSpacing), 0), m_symbol, text());
        painter.setPen(Palette::ink);
        painter.setFont(chevron);
        painter.drawText(QRectF(bounds.right() - chevronWidth, bounds.top(), chevronWidth, bounds.height()),
                         Qt::AlignRight | Qt::AlignVCenter, glyph);
    }

private:
    QString m_symbol;
};

struct Shortcut {
    Panel panel;
    const char* title;
    const char* symbol;
    const char* identifier;
};

// The report first, shown only for a finished build.
constexpr std::array<Shortcut, 5> kShortcuts{{
    {Panel::report, "내 PC 성능", "chart.bar.fill", "shortcut-report"},
    {Panel::prizes, "별사탕 뽑기", "gift.fill", "shortcut-prizes"},
    {Panel::collection, "내 책상", "square.stack.fill", "shortcut-collection"},
    {Panel::share, "책상 이미지", "square.and.arrow.up", "shortcut-share"},
    {Panel::privacy, "개인정보 처리방침", "hand.raised.fill", "privacyPolicy"},
}};

constexpr std::array<const char*, 6> kTips{
    "미니 책상을 띄워 두면 다른 앱에서 일하면서도 내 책상과 남은 집중 시간을 볼 수 있어요.",
    "처음부터 직접 꾸미려면 왼쪽 위 책상 이름을 클릭하고 새 책상 만들기를 선택하세요. 지금 책상도 그대로 보관돼요.",
    "별사탕은 앱을 화면에 띄워 둔 1분마다 1개씩 생겨요. 별사탕 10개를 모아 아직 없는 부품을 뽑아 보세요.",
    "벽 꾸미기에서 시계나 메모 보드를 걸거나 책상 꾸미기에서 타이머를 놓아 보세요. 방에 놓인 도구를 누르면 바로 쓸 수 있어요.",
    "PC를 켜고 모니터를 누르면 화면을 고를 수 있어요. 부품을 바꾸면 표시할 수 있는 화면도 달라져요.",
    "조립할 때 사양 비교를 누르면 세 모델을 나란히 볼 수 있어요. 조립이 끝나면 내 PC 성능에서 예상 프레임을 확인해 보세요.",
};

} // namespace

SettingsPanel::SettingsPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("settingsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    Feedback& feedback = services.game->feedback();

    // 1. The sound card. The trackpad haptics switch of other systems has no counterpart
    // here: nothing on the Linux desktop can play it, and its preference is left as it is.
    auto* sound = new RoundedBox(kCardRadius, cardFill(), this);
    sound->setObjectName(QStringLiteral("soundCard"));
    auto* switches = new QVBoxLayout(sound);
    switches->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    switches->setSpacing(kSoundSpacing);
    const auto addSwitch = [&](const char* name, const QString& symbol, const QString& title) {
        auto* row = new QWidget(sound);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* toggle = new Switch(services.frames, row);
        toggle->setObjectName(QString::fromLatin1(name));
        toggle->setAccessibleName(title);
        line->addWidget(new SwitchTitle(symbol, title, toggle, row), 1);
        line->addWidget(toggle);
        switches->addWidget(row);
        return std::pair{row, toggle};
    };
    m_sound = addSwitch("soundSwitch", QStringLiteral("speaker.wave.2.fill"), localized("전체 소리")).second;
    switches->addWidget(new Divider(sound));
    std::tie(m_musicRow, m_music) = addSwitch("music", QStringLiteral("music.note"), localized("배경 음악"));
    connect(m_sound, &QAbstractButton::clicked, this, [this](bool on) { m_services.game->feedback().setSound(on); });
    connect(m_music, &QAbstractButton::clicked, this, [this](bool on) { m_services.game->feedback().setMusic(on); });
    column->addWidget(sound);

    // 2. The shortcut card.
    auto* shortcuts = new RoundedBox(kCardRadius, cardFill(), this);
    shortcuts->setObjectName(QStringLiteral("shortcutCard"));
    auto* rows = new QVBoxLayout(shortcuts);
    rows->setContentsMargins(kCardPadding, 0, kCardPadding, 0);
    rows->setSpacing(0);
    for (std::size_t index = 0; index < kShortcuts.size(); ++index) {
        const Shortcut& shortcut = kShortcuts[index];
        auto* row = new ShortcutRow(QString::fromLatin1(shortcut.symbol), localized(shortcut.title), services.frames,
                                    shortcuts);
        row->setObjectName(QString::fromLatin1(shortcut.identifier));
        const Panel panel = shortcut.panel;
        connect(row, &QAbstractButton::clicked, this, [this, panel] { openPanel(panel); });
        rows->addWidget(row);
        m_shortcuts.push_back(row);
        if (index + 1 < kShortcuts.size()) {
            auto* divider = new Divider(shortcuts);
            rows->addWidget(divider);
            if (shortcut.panel == Panel::report) {
                m_report = row;
                m_reportDivider = divider;
            }
        }
    }
    column->addWidget(shortcuts);

    // 3. The tips.
    auto* tips = new QVBoxLayout;
    tips->setContentsMargins(4, 0, 4, 0);
    tips->setSpacing(kTipSpacing);
    auto* heading = new WrappedLabel(localized("이렇게 놀아 보세요"), Type::heading.font(),
                                     Palette::ink, this);
    heading->setObjectName(QStringLiteral("tipsHeading"));
    heading->setLineSpacing(kTipLineSpacing);
    takeHeightFromWidth(heading);
    tips->addWidget(heading);
    for (std::size_t index = 0; index < kTips.size(); ++index) {
        auto* tip = new WrappedLabel(localized(kTips[index]), Type::callout.font(), Palette::ink,
                                     this);
        tip->setObjectName(QStringLiteral("tip-") + QString::number(index));
        tip->setLineSpacing(kTipLineSpacing);
        takeHeightFromWidth(tip);
        tips->addWidget(tip);
    }
    column->addLayout(tips);

    // 4. The version line.
    m_version = new FittingLabel(versionText(), Type::caption.bold().font(), Palette::cocoa, 1, this);
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setAlignment(Qt::AlignCenter);
    column->addWidget(m_version);

    Workbench* game = services.game;
    connect(&feedback, &Feedback::soundChanged, this, &SettingsPanel::refresh);
    connect(&feedback, &Feedback::musicChanged, this, &SettingsPanel::refresh);
    connect(game, &Workbench::shelfChanged, this, &SettingsPanel::refresh);
    refresh();
}

void SettingsPanel::openPanel(Panel panel) { m_services.game->setPanel(panel); }

QString SettingsPanel::versionText(const QString& version, const QString& build)
{
    return localized("다락별") + QStringLiteral("  ") + version + QStringLiteral(" (") + build + u')';
}

QString SettingsPanel::versionText()
{
    return versionText(QStringLiteral(HEARTHNOOK_VERSION), QStringLiteral(HEARTHNOOK_BUILD_NUMBER));
}

std::vector<PressButton*> SettingsPanel::shownShortcuts() const
{
    std::vector<PressButton*> shown;
    for (PressButton* row : m_shortcuts) {
        if (row->isVisibleTo(this))
            shown.push_back(row);
    }
    return shown;
}

void SettingsPanel::refresh()
{
    const Workbench& game = *m_services.game;
    const Feedback& feedback = game.feedback();
    m_sound->setChecked(feedback.sound());
    // The music switch keeps its position while sound is off.
    m_music->setChecked(feedback.music());
    m_musicRow->setEnabled(feedback.sound());

    const bool built = !game.currentDesk().nextPart();
    m_report->setVisible(built);
    m_reportDivider->setVisible(built);
}
