/*
 * Stacks a window's content, one sheet and any alerts inside a single widget, and confines pointer
 * and keyboard input to the topmost one. setSheet() and showAlert() first record the new layer in
 * the members, then arrange() sets geometry, restack() sets the order and the scrim, and
 * focusLayer() hands over the focus. topLayer() is worked out afresh from those members on each
 * call, so they must be up to date before anything that can move the focus. Every focus change in
 * the application reaches guardFocus(), which sends focus back when it lands in a covered layer.
 */
#include "kit/OverlayHost.h"

#include "kit/CardShadow.h"
#include "kit/RoundedShape.h"
#include "scene/Palette.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

constexpr double kSheetRadius = 20;
constexpr double kSheetShadowBlur = 14;
constexpr double kSheetShadowOffset = 10;
constexpr double kSheetShadowOpacity = 0.2;

// Takes every mouse event over the layers below it and does nothing with them. It shades
// what lies below a little, so that the controls under a sheet or an alert do not look as
// if they could be pressed.
class Scrim final : public QWidget {
public:
    // The ink, at this opacity.
    static constexpr double kShadeOpacity = 0.16;

    explicit Scrim(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // Drags go to the nearest widget under the pointer that accepts drops, so without this one
        // could pass the scrim and reach an ancestor that does.
        setAcceptDrops(true);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor shade = Palette::ink;
        shade.setAlphaF(kShadeOpacity);
        QPainter(this).fillRect(rect(), shade);
    }

    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // An ignored mouse event would travel on to the parent widget, so each one is accepted
            // and ends here.
            event->accept();
            return true;
        default: return QWidget::event(event);
        }
    }
};

// The dialog role and the title for the frame around a sheet's card.
class SheetAccessible final : public QAccessibleWidget {
public:
    explicit SheetAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Dialog) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = true;
        return state;
    }
};

bool isInside(const QWidget* widget, const QWidget* layer)
{
    return widget && layer && (widget == layer || layer->isAncestorOf(widget));
}

} // namespace

// The sheet's frame: the card's shadow and rounded cream ground, the card inside, and Tab
// kept among the card's controls.
class OverlaySheetFrame final : public QWidget {
    Q_OBJECT
public:
    explicit OverlaySheetFrame(QWidget* parent)
        : QWidget(parent), m_shadow(kSheetRadius, kSheetShadowBlur, kSheetShadowOffset, kSheetShadowOpacity)
    {
        setFocusPolicy(Qt::NoFocus);
    }

    // The shadow's margins rounded up to whole pixels, so that the frame never cuts off a fraction
    // of the shadow: 23.2 becomes 24.
    [[nodiscard]] QMargins room() const
    {
        const QMarginsF margins = m_shadow.margins();
        return {static_cast<int>(std::ceil(margins.left())), static_cast<int>(std::ceil(margins.top())),
                static_cast<int>(std::ceil(margins.right())), static_cast<int>(std::ceil(margins.bottom()))};
    }

    // Places the frame so that the card takes the given rectangle of the host.
    void place(QWidget* card, const QRect& cardRect)
    {
        // The frame grows by the room and the card is moved in by the same amount, so the two
        // cancel out. With a card meant for x = 100 and a left room of 24, the frame starts at 76
        // and the card sits at 24 inside it.
        setGeometry(cardRect.marginsAdded(room()));
        if (!card)
            return;
        card->setGeometry(QRect(QPoint(room().left(), room().top()), cardRect.size()));
        // The card's square corners are cut a little inside the frame's rounded ones, which
        // the frame draws smoothly in the same cream.
        QPainterPath corners = RoundedShape::rect(QRectF(QPointF(), QSizeF(cardRect.size())), kSheetRadius + 2);
        card->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Taking the room away again gives the rectangle that place() gave the card, so the ground
        // and the card line up.
        const QRectF card = QRectF(rect()).marginsRemoved(QMarginsF(room()));
        m_shadow.paint(painter, card);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::cream);
        painter.drawPath(RoundedShape::rect(card, kSheetRadius));
    }

    // Replaces Qt's own Tab handling, which would walk on through the window's whole focus chain
    // and out of the sheet.
    bool focusNextPrevChild(bool next) override { return OverlayHost::moveFocusWithin(this, next); }

private:
    CardShadow m_shadow;
};

namespace {

QAccessibleInterface* sheetFactory(const QString&, QObject* object)
{
    // Qt asks the factory about objects of many classes. Null means that this one has no answer,
    // and Qt goes on to look elsewhere.
    if (auto* frame = qobject_cast<OverlaySheetFrame*>(object))
        return new SheetAccessible(frame);
    return nullptr;
}

} // namespace

OverlayHost::OverlayHost(QWidget* parent) : QWidget(parent), m_scrim(new Scrim(this))
{
    // The static initialiser runs once per process, so the factory is installed with the first
    // host and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(sheetFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The signal covers the whole application, so focus changes in other windows arrive too;
    // isCovered() sorts them out by ignoring widgets outside this host.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { guardFocus(now); });
}

OverlayHost::~OverlayHost()
{
    // The children go after this destructor, and their focus changes must not reach a
    // host that is half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

OverlayHost* OverlayHost::of(const QWidget* widget)
{
    // The walk starts at the widget itself, so a host finds itself, and of nested hosts the
    // innermost is returned. A null widget gives null.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (const auto* host = qobject_cast<const OverlayHost*>(at))
            return const_cast<OverlayHost*>(host);
    }
    return nullptr;
}

void OverlayHost::setContent(QWidget* content)
{
    // Setting the same content again must stop here, since the delete below would destroy the very
    // widget being set.
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (content) {
        content->setParent(this);
        // setParent() hides a widget, so it has to be shown explicitly.
        content->show();
    }
    arrange();
    restack();
}

QWidget* OverlayHost::sheetFrame() const
{
    return m_frame;
}

void OverlayHost::setSheet(QWidget* card, QSize size, const QString& accessibleName)
{
    const bool replacing = m_sheet != nullptr;
    // The old card is a child of the old frame and goes with it. Deletion waits for the event
    // loop, so a control in the old card can be the one that asks for the replacement. The
    // remembered focus is left alone here: it still names the place in the content from before the
    // first sheet.
    if (replacing) {
        m_frame->hide();
        m_frame->deleteLater();
    } else {
        QWidget* focus = QApplication::focusWidget();
        // Only a widget in the content is worth remembering. If an alert holds the focus at this
        // moment, nothing is stored, and closing the sheet later focuses the content itself.
        m_focusBeforeSheet = isInside(focus, m_content) ? focus : nullptr;
    }
    m_frame = new OverlaySheetFrame(this);
    m_frame->setAccessibleName(accessibleName);
    m_sheet = card;
    m_sheetSize = size;
    card->setParent(m_frame);
    card->show();
    // Position and order are settled while the frame is still hidden, so it first appears in its
    // final place.
    arrange();
    restack();
    m_frame->show();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(m_frame.data(), QAccessible::DialogStart);
        QAccessible::updateAccessibility(&event);
    }
    // An alert above the new sheet keeps the focus. When that alert finishes, alertFinished()
    // passes the focus to the sheet's frame.
    if (alerts().empty())
        focusLayer(m_frame, nullptr);
    emit layersChanged();
}

void OverlayHost::setSheetSize(QSize size)
{
    // The size is kept unclamped; arrange() clamps it on each pass, so a sheet squeezed by a small
    // window regains its full size when the window grows.
    m_sheetSize = size;
    arrange();
}

void OverlayHost::closeSheet()
{
    if (!m_sheet)
        return;
    // The end of the dialog is announced while m_frame still points to it.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(m_frame.data(), QAccessible::DialogEnd);
        QAccessible::updateAccessibility(&event);
    }
    // Where the focus goes next is decided before the frame hides and Qt moves it itself.
    QPointer<QWidget> restore = m_focusBeforeSheet;
    OverlaySheetFrame* frame = m_frame;
    // Both pointers are cleared before the frame hides. Hiding can make Qt move the focus into the
    // content, and guardFocus() would send it straight back if topLayer() still returned this
    // frame.
    m_frame = nullptr;
    m_sheet = nullptr;
    restack();
    frame->hide();
    frame->deleteLater();
    // With an alert still up the focus stays there, and the content gets none until the alert
    // ends.
    if (alerts().empty() && m_content)
        focusLayer(m_content, restore);
    // Emitted only here, after the members are cleared, so a slot finds sheet() null. Replacing
    // one sheet by another through setSheet() emits only layersChanged().
    emit sheetClosed();
    emit layersChanged();
}

Alert* OverlayHost::showAlert(AlertSpec spec)
{
    auto* alert = new Alert(std::move(spec), m_frames, this);
    QWidget* focus = QApplication::focusWidget();
    // The focus may come from any layer, including an older alert. The entry must be in the list
    // before arrange() and restack(), which take the alerts from it.
    m_alerts.push_back({alert, isInside(focus, this) ? focus : nullptr});
    connect(alert, &Alert::finished, this, [this, alert] { alertFinished(alert); });
    arrange();
    restack();
    // The alert has to be visible before focusLayer() runs, since that passes over a field that is
    // not visible and focuses the alert instead.
    alert->show();
    focusLayer(alert, alert->field());
    if (QAccessible::isActive()) {
        QAccessibleEvent event(alert, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
    emit layersChanged();
    return alert;
}

void OverlayHost::alertFinished(Alert* alert)
{
    const auto found = std::find_if(m_alerts.begin(), m_alerts.end(),
                                    [alert](const ShownAlert& shown) { return shown.alert == alert; });
    if (found == m_alerts.end())
        return;
    // The saved focus and the position are read before erase(), which destroys the entry and
    // invalidates the iterator.
    const QPointer<QWidget> previous = found->previousFocus;
    const bool wasTop = found + 1 == m_alerts.end();
    m_alerts.erase(found);
    restack();
    // Only the end of the newest alert moves the focus. If alerts A and B are up and A ends first,
    // B keeps it; when B ends, a saved focus inside A no longer lies in the top layer, so that
    // layer takes the focus itself.
    if (wasTop)
        focusLayer(topLayer(), previous);
    emit layersChanged();
}

std::vector<Alert*> OverlayHost::alerts() const
{
    std::vector<Alert*> shown;
    // Entries whose alert is deleted or already finished are skipped, so topLayer() does not
    // choose an alert that is on its way out.
    for (const ShownAlert& entry : m_alerts)
        if (entry.alert && !entry.alert->isFinished())
            shown.push_back(entry.alert);
    return shown;
}

QWidget* OverlayHost::topLayer() const
{
    const std::vector<Alert*> shown = alerts();
    if (!shown.empty())
        return shown.back();
    if (m_frame)
        return m_frame;
    return m_content;
}

bool OverlayHost::isCovered(const QWidget* widget) const
{
    const QWidget* top = topLayer();
    // With the content on top nothing is covered. The host itself and widgets outside it do not
    // count as covered either.
    if (!widget || top == m_content || !isAncestorOf(widget))
        return false;
    return !isInside(widget, top);
}

void OverlayHost::resizeEvent(QResizeEvent*)
{
    arrange();
}

void OverlayHost::arrange()
{
    const QRect bounds = rect();
    if (m_content)
        m_content->setGeometry(bounds);
    m_scrim->setGeometry(bounds);
    if (m_frame) {
        // Width and height are limited separately: a 600 by 500 sheet in an 800 by 400 host
        // becomes 600 by 400.
        const QSize size = m_sheetSize.boundedTo(bounds.size());
        QRect card(QPoint(), size);
        card.moveCenter(bounds.center());
        m_frame->place(m_sheet, card);
    }
    for (const ShownAlert& entry : m_alerts) {
        if (!entry.alert)
            continue;
        // The alert is offered the host's width less 32, so a 400 wide host offers 368, which
        // leaves 16 on each side if all of it is used. A host narrower than 32 offers 0, not a
        // negative width.
        QRect placed(QPoint(), entry.alert->sizeFor(std::max(0, bounds.width() - 32)));
        placed.moveCenter(bounds.center());
        entry.alert->setGeometry(placed);
    }
}

// From the bottom: content, sheet, older alerts, scrim, the top layer.
void OverlayHost::restack()
{
    if (m_content)
        m_content->lower();
    // Each raise() puts its widget above all its siblings, so the order of the calls is the order
    // from bottom to top. With a sheet and alerts A and B it ends as sheet, A, scrim, B; with a
    // sheet alone, the sheet is raised again over the scrim.
    const std::vector<Alert*> shown = alerts();
    const bool covered = m_frame || !shown.empty();
    m_scrim->setVisible(covered);
    if (m_frame)
        m_frame->raise();
    // Stops short of the newest alert. Adding one to the index, and not subtracting one from the
    // size, keeps an empty list from wrapping round to a huge bound.
    for (std::size_t index = 0; index + 1 < shown.size(); ++index)
        shown[index]->raise();
    m_scrim->raise();
    if (!shown.empty())
        shown.back()->raise();
    else if (m_frame)
        m_frame->raise();
}

void OverlayHost::focusLayer(QWidget* layer, QWidget* remembered)
{
    if (!layer)
        return;
    // The remembered widget may have been deleted, hidden, disabled or left in another layer
    // since, so each is checked before it gets the focus back.
    if (remembered && isInside(remembered, layer) && remembered->isVisible() && remembered->isEnabled()) {
        remembered->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing is chosen for the user: the layer holds the focus, and Tab enters it.
    if (layer->focusPolicy() == Qt::NoFocus)
        layer->setFocusPolicy(Qt::ClickFocus);
    layer->setFocus(Qt::OtherFocusReason);
}

void OverlayHost::guardFocus(QWidget* now)
{
    // A null widget means that the application has lost the focus, and there is nothing to send
    // back.
    if (!now || !isCovered(now))
        return;
    QWidget* top = topLayer();
    // Prefers the control that last had the focus inside the top layer. The setFocus() below comes
    // back here through focusChanged, but its target is not covered, so the second call returns at
    // once.
    QWidget* target = top->focusWidget();
    if (!isInside(target, top) || !target->isVisible())
        target = top;
    target->setFocus(Qt::OtherFocusReason);
}

bool OverlayHost::moveFocusWithin(QWidget* layer, bool next)
{
    std::vector<QWidget*> stops;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // layer. A control with a focus proxy is left out: the focus would land on the proxy, and the
    // search below would not find the control as the current stop.
    for (QWidget* at = layer->nextInFocusChain(); at && at != layer; at = at->nextInFocusChain()) {
        if (layer->isAncestorOf(at) && at->isVisibleTo(layer) && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus)
            && !at->focusProxy())
            stops.push_back(at);
    }
    if (stops.empty())
        return false;
    QWidget* focus = QApplication::focusWidget();
    const auto found = std::find(stops.begin(), stops.end(), focus);
    // With three stops, next from the last gives (2 + 1) % 3 = 0, and back from the first gives (0
    // + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned value from going below zero. When
    // the layer itself holds the focus, Tab enters at the first stop and Shift+Tab at the last.
    std::size_t index = 0;
    if (found == stops.end())
        index = next ? 0 : stops.size() - 1;
    else if (next)
        index = (static_cast<std::size_t>(found - stops.begin()) + 1) % stops.size();
    else
        index = (static_cast<std::size_t>(found - stops.begin()) + stops.size() - 1) % stops.size();
    stops[index]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

#include "OverlayHost.moc"
