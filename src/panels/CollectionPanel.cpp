/*
 * Lists the shelf's desks as rows between a rename and a create button, and passes the user's
 * choices to the workbench. Each shelf change runs a refresh, which rebuilds the rows only when
 * the desks' ids or order differ and otherwise updates those that changed. Thumbnails are cached
 * by desk id, so a rebuilt row can reuse its picture. Rename and create share one name alert and
 * one draft name, which must be set before the alert opens. Alert callbacks hold guarded pointers,
 * since the panel may be gone when a button is pressed.
 */
#include "panels/CollectionPanel.h"

#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/Alert.h"
#include "kit/Fonts.h"
#include "kit/OverlayHost.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "panels/DeskRow.h"
#include "scene/DeskScene.h"
#include "scene/Palette.h"
#include "scene/Sky.h"
#include "desk/Clock.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// The rename button: the pencil and the label in rust, at the leading edge.
class RenameButton final : public PressButton {
public:
    static constexpr double kSymbolSpacing = 7;

    RenameButton(const QString& label, FrameClock* frames, QWidget* parent) : PressButton(frames, parent)
    {
        setText(label);
        setAccessibleName(label);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font16());
        const double width = QFontMetricsF(Symbols::font(16)).horizontalAdvance(Symbols::glyph(u"pencil"))
                           + kSymbolSpacing + metrics.horizontalAdvance(text());
        return {static_cast<int>(std::ceil(width)),
                std::max(CollectionPanel::kRenameHeight, static_cast<int>(std::ceil(metrics.height())))};
    }
    // No minimum width: a narrow layout may squeeze the button, and paintLabel elides the text to
    // fit.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        painter.setPen(Palette::rust);
        const QFont symbolFont = Symbols::font(16);
        const QString symbol(Symbols::glyph(u"pencil"));
        // Measured with the symbol font, as in sizeHint, so that the label gets the width asked
        // for there.
        const double symbolWidth = QFontMetricsF(symbolFont).horizontalAdvance(symbol);
        painter.setFont(symbolFont);
        painter.drawText(QRectF(bounds.left(), bounds.top(), symbolWidth, bounds.height()), Qt::AlignCenter, symbol);
        painter.setFont(font16());
        const double left = bounds.left() + symbolWidth + kSymbolSpacing;
        const QRectF label(left, bounds.top(), std::max(0.0, bounds.right() - left), bounds.height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(font16()).elidedText(text(), Qt::ElideRight, label.width()));
    }

private:
    static QFont font16() { return Type::label.font(); }
};

AlertButton cancelButton(std::function<void()> action)
{
    return AlertButton{localized("취소"), AlertButton::Role::cancel, std::move(action), false};
}

} // namespace

CollectionPanel::CollectionPanel(const ViewServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("collectionPanel"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kSpacing);

    m_rename = new RenameButton(localized("지금 책상 이름 바꾸기"), services.frames, this);
    m_rename->setObjectName(QStringLiteral("rename"));
    connect(m_rename, &QAbstractButton::clicked, this, &CollectionPanel::beginRename);
    m_column->addWidget(m_rename);

    m_create = new ActionButton(localized("새 책상 만들기"), QStringLiteral("plus"), 56, false, services.frames, this);
    m_create->setObjectName(QStringLiteral("create"));
    m_create->setAccessibleName(m_create->title());
    connect(m_create, &QAbstractButton::clicked, this, &CollectionPanel::beginCreate);
    m_column->addWidget(m_create);

    // The visible-time credit rewrites the shelf every 15 seconds without touching a desk;
    // the rows then stay as they are and no thumbnail is drawn again.
    connect(services.game, &Workbench::shelfChanged, this, &CollectionPanel::refresh);
    // Comes after both buttons are in the column: rows go in at index + 1, which relies on the
    // rename button being at 0 and pushes the create button down.
    refresh();
}

// A cached picture is reused only if the whole desk and the pixel ratio still match, so an edited
// desk or a move from a ratio of 1 to 2 draws it again. The new picture replaces the old one under
// the same id.
QImage CollectionPanel::thumbnail(const Desk& desk)
{
    const double ratio = devicePixelRatioF();
    const auto found = m_thumbnails.find(desk.id);
    if (found != m_thumbnails.end() && found->second.desk == desk && found->second.ratio == ratio)
        return found->second.image;

    const QSizeF size = DeskRow::kThumbnail;
    QImage image(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(ratio);
    {
        // Painting is in logical points, as the image already carries its ratio. The clip comes
        // first so that sky and scene are both cut to the rounded corners.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QRectF frame(QPointF(), size);
        painter.setClipPath(RoundedShape::rect(frame, DeskRow::kThumbnailRadius));
        Sky::paintDirect(painter, frame, rawValue(desk.mood));
        DeskSceneState still;
        still.desk = desk;
        // The clock may be absent, and a default date then stands in; the art must be present.
        const Date now = m_services.clock ? m_services.clock->now() : Date{};
        const double inset = DeskRow::kThumbnailInset;
        DeskScene::paintStill(painter, frame.adjusted(inset, inset, -inset, -inset), still, now, *m_services.art);
    }
    // Counts real drawings only; a cache hit returns before this.
    ++m_renders;
    m_thumbnails[desk.id] = Thumbnail{desk, ratio, image};
    return image;
}

void CollectionPanel::refresh()
{
    const Shelf& shelf = m_services.game->shelf();
    const QUuid current = shelf.current().id;
    // The last remaining desk cannot be deleted.
    const bool deletable = shelf.desks.size() >= 2;

    // Sizes are compared first, so the loop can index both lists. Ids in the same order mean the
    // row widgets can stay, even if a desk's contents changed.
    bool same = m_rows.size() == shelf.desks.size();
    for (std::size_t index = 0; same && index < m_rows.size(); ++index)
        same = m_rows[index]->desk().id == shelf.desks[index].id;
    if (!same) {
        for (DeskRow* row : m_rows) {
            m_column->removeWidget(row);
            row->hide();
            // Deletion waits for the event loop, so a row whose own signal is still being
            // delivered is not destroyed under it. Until then it is hidden and out of the layout.
            row->deleteLater();
        }
        m_rows.clear();
        for (std::size_t index = 0; index < shelf.desks.size(); ++index) {
            auto* row = new DeskRow(m_services.frames, this);
            connect(row, &DeskRow::selectClicked, this, &CollectionPanel::select);
            connect(row, &DeskRow::deleteClicked, this, &CollectionPanel::askDelete);
            // After the rename button, in the shelf's order.
            m_column->insertWidget(static_cast<int>(index) + 1, row);
            m_rows.push_back(row);
        }
    }
    for (std::size_t index = 0; index < shelf.desks.size(); ++index) {
        const Desk& desk = shelf.desks[index];
        DeskRow* row = m_rows[index];
        // New rows are always filled; kept ones only where something differs. If just the current
        // desk moves from the first to the second of three, the third row is skipped. isVisibleTo
        // asks about the button within its row, so the test also works while the panel itself is
        // hidden.
        if (same && row->desk() == desk && row->isCurrent() == (desk.id == current)
            && row->deleteButton()->isVisibleTo(row) == deletable)
            continue;
        row->setDesk(desk, thumbnail(desk), desk.id == current, deletable);
    }
    // Pictures of desks that are gone are dropped.
    std::erase_if(m_thumbnails, [&shelf](const auto& entry) {
        return std::ranges::find(shelf.desks, entry.first, &Desk::id) == shelf.desks.end();
    });
}

// Opens the alert with m_newName as its starting text. The flag must be a member of this panel:
// the callbacks write to it only after checking that the panel still exists. Without an overlay
// host the flag is cleared and null is returned.
Alert* CollectionPanel::showNameAlert(const QString& title, const QString& message, const QString& confirm,
                                      void (CollectionPanel::*action)(), bool* flag)
{
    OverlayHost* host = OverlayHost::of(this);
    if (!host) {
        *flag = false;
        return nullptr;
    }
    // The confirm callback is built before the alert exists, so it shares this holder, which is
    // filled once showAlert returns. The QPointer inside turns null if the alert is destroyed
    // first.
    auto alert = std::make_shared<QPointer<Alert>>();
    QPointer<CollectionPanel> self(this);
    AlertSpec spec;
    spec.title = title;
    spec.message = message;
    spec.hasField = true;
    spec.fieldText = m_newName;
    spec.fieldPlaceholder = localized("나의 책상");
    spec.buttons.push_back(cancelButton([self, flag] {
        if (self)
            *flag = false;
    }));
    spec.buttons.push_back(AlertButton{confirm, AlertButton::Role::normal,
                                       [self, alert, action, flag] {
                                           // The name is read and the flag cleared before the
                                           // action runs, because creating a desk closes the panel
                                           // and may take this object with it.
                                           if (!self)
                                               return;
                                           // The field's text with the input method's pending
                                           // syllable committed.
                                           if (*alert)
                                               self->m_newName = (*alert)->fieldText();
                                           *flag = false;
                                           (self.data()->*action)();
                                       },
                                       true});
    *alert = host->showAlert(std::move(spec));
    if (QLineEdit* field = (*alert) ? (*alert)->field() : nullptr) {
        // Keeps the draft current while typing, so the confirm callback still has a name if the
        // alert is already gone.
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_newName = text; });
        field->setFocus(Qt::OtherFocusReason);
    }
    return *alert;
}

void CollectionPanel::beginRename()
{
    // Starts from the desk's present name, so confirming without typing submits that name again.
    m_newName = m_services.game->currentDesk().name;
    m_editingName = true;
    showNameAlert(localized("이름 바꾸기"), localized("14자까지 쓸 수 있어요."), localized("저장"), &CollectionPanel::rename,
                  &m_editingName);
}

// Clears any draft left by an earlier rename, so the field opens empty and shows its placeholder.
void CollectionPanel::beginCreate()
{
    m_newName.clear();
    m_creating = true;
    showNameAlert(localized("새 책상 만들기"), localized("지금 책상은 자동으로 보관돼요."), localized("만들기"),
                  &CollectionPanel::create, &m_creating);
}

void CollectionPanel::askDelete(const Desk& desk)
{
    OverlayHost* host = OverlayHost::of(this);
    if (!host)
        return;
    // Set only once a host is found, so a deletion is never marked pending without an alert to
    // settle it.
    m_deleting = desk;
    // The alert acts on the desk it was shown for, whatever happens to the shelf meanwhile.
    const QUuid id = desk.id;
    QPointer<CollectionPanel> self(this);
    AlertSpec spec;
    spec.title = localized("책상을 삭제할까요?");
    spec.message = localized("‘%1$@’의 조립 기록과 꾸미기, 메모와 타이머 기록이 모두 지워져요.", desk.name);
    spec.buttons.push_back(cancelButton([self] {
        if (self)
            self->m_deleting.reset();
    }));
    spec.buttons.push_back(AlertButton{localized("삭제"), AlertButton::Role::destructive,
                                       [self, id] {
                                           if (!self)
                                               return;
                                           // Cleared before the desk is removed, so anything that
                                           // reacts to the removal finds no deletion pending.
                                           self->m_deleting.reset();
                                           self->m_services.game->removeDesk(id);
                                       },
                                       false});
    host->showAlert(std::move(spec));
}

void CollectionPanel::select(const Desk& desk)
{
    Workbench& game = *m_services.game;
    game.feedback().play(Cue::select, 1.0f);
    // Copied before the switch, since the desk is only a reference and its owner may change along
    // with the shelf.
    const QUuid id = desk.id;
    game.switchDesk(id);
    // The sheet may drop this page now; nothing of it is touched after.
    game.setPanel(std::nullopt);
}

// Hands over the draft as typed, even when empty, and then closes the panel. The local reference
// to the workbench means no member is read after createDesk takes the name.
void CollectionPanel::create()
{
    Workbench& game = *m_services.game;
    game.createDesk(m_newName);
    game.setPanel(std::nullopt);
}

// Acts on whichever desk is current when the alert is confirmed, and unlike create leaves the
// panel open.
void CollectionPanel::rename() { m_services.game->renameCurrentDesk(m_newName); }
