/*
 * Builds the form and keeps it in step with the controller, which holds the real state. A user's
 * click calls a controller setter; the setter emits changed, and refresh then copies the
 * controller's fields back into the controls with their signals blocked. Changes made elsewhere
 * arrive by the same signal, so the form never needs to know who made them.
 */
#include "shell/DesktopSettings.h"

#include "desk/Localized.h"
#include "kit/Fonts.h"
#include "kit/TypeScale.h"
#include "shell/DesktopController.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr double kTextSize = Type::footnote.size;
constexpr double kNoteSize = Type::caption.size;

// The toggle comes back unconnected; the caller binds it to its own setter.
QCheckBox* addToggle(QVBoxLayout& column, const QString& title, const char* name, QWidget* parent)
{
    auto* toggle = new QCheckBox(title, parent);
    toggle->setObjectName(QString::fromLatin1(name));
    toggle->setAccessibleName(title);
    toggle->setFont(Fonts::rounded(kTextSize));
    column.addWidget(toggle);
    return toggle;
}

} // namespace

DesktopSettings::DesktopSettings(DesktopController& desktop, QWidget* parent) : QWidget(parent), m_desktop(desktop)
{
    setObjectName(QStringLiteral("desktopSettings"));
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(12);

    // The size picker: one row of three segments, one of them chosen.
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(10);
    const QString sizeTitle = localized("미니 책상 크기");
    auto* sizeLabel = new QLabel(sizeTitle, this);
    sizeLabel->setFont(Fonts::rounded(kTextSize));
    sizeRow->addWidget(sizeLabel);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    auto* group = new QButtonGroup(this);
    // m_sizes has room for three segments, so kAllMiniSizes must not grow past that without it.
    // refresh uses the same index for both.
    for (std::size_t i = 0; i < kAllMiniSizes.size(); ++i) {
        const MiniSize size = kAllMiniSizes[i];
        auto* segment = new QPushButton(title(size), this);
        segment->setObjectName(QStringLiteral("miniSize-%1").arg(i));
        segment->setAccessibleName(title(size));
        segment->setAccessibleDescription(sizeTitle);
        segment->setCheckable(true);
        segment->setFont(Fonts::rounded(kTextSize));
        group->addButton(segment);
        segments->addWidget(segment, 1);
        m_sizes[i] = segment;
        // Starting from a copy of the current layout keeps the panel's screen and anchor.
        // setLayout only assigns and announces the size; applyLayout is what stores it and resizes
        // the panel, so it has to come second.
        connect(segment, &QPushButton::clicked, this, [this, size] {
            MiniLayout layout = m_desktop.layout();
            layout.size = size;
            m_desktop.setLayout(layout);
            m_desktop.applyLayout();
        });
    }
    sizeRow->addLayout(segments, 1);
    column->addLayout(sizeRow);

    m_controlsHidden = addToggle(*column, localized("하단 바 숨기기"), "controlsHidden", this);
    connect(m_controlsHidden, &QCheckBox::toggled, this, [this](bool on) { m_desktop.setControlsHidden(on); });
    m_animate = addToggle(*column, localized("미니 책상 애니메이션"), "animate", this);
    connect(m_animate, &QCheckBox::toggled, this, [this](bool on) { m_desktop.setAnimate(on); });
    // Unlike the two switches above, this one is not written to the preferences, and showing the
    // studio turns it off again.
    m_passClicks = addToggle(*column, localized("클릭을 뒤쪽 창으로 통과"), "passClicks", this);
    connect(m_passClicks, &QCheckBox::toggled, this, [this](bool on) { m_desktop.setPassClicks(on); });

    // The tray icon plays the part of the menu bar's icon, and a second launch that of
    // the Dock icon.
    auto* note = new QLabel(
        localized("트레이의 모니터 아이콘에서 클릭 통과를 해제할 수 있어요. 다락별을 다시 실행해도 작업실로 돌아와요."),
        this);
    note->setObjectName(QStringLiteral("passClicksNote"));
    note->setWordWrap(true);
    note->setFont(Fonts::rounded(kNoteSize));
    note->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(note);

    connect(&desktop, &DesktopController::changed, this, &DesktopSettings::refresh);
    // The first fill: no changed signal is due yet, and refresh needs all the controls above to
    // exist.
    refresh();
}

void DesktopSettings::refresh()
{
    for (std::size_t i = 0; i < kAllMiniSizes.size(); ++i) {
        // The group is exclusive and ignores unchecking its checked segment. Going from the first
        // size to the second, the first pass changes nothing and the second pass checks the new
        // segment, which releases the old one.
        const QSignalBlocker quiet(m_sizes[i]);
        m_sizes[i]->setChecked(m_desktop.layout().size == kAllMiniSizes[i]);
    }
    for (auto [toggle, on] : {std::pair{m_controlsHidden, m_desktop.controlsHidden()},
                              std::pair{m_animate, m_desktop.animate()}, std::pair{m_passClicks, m_desktop.passClicks()}}) {
        // Unblocked, toggled would call the setter again, which emits changed and re-enters
        // refresh.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(on);
    }
    // Click-through is switched on only while the mini desk is in use.
    m_passClicks->setEnabled(m_desktop.mini());
}
