/*
 * Builds a modal-style card from a spec and turns clicks, keys and direct calls into one answer.
 * All of these routes end in pressIndex, which lets the first answer through and ignores later
 * ones by way of m_done. The alert filters the events of its field and buttons, both to catch Esc
 * and Return before they do and to follow text still being composed by an input method. That text
 * is committed before the field is read or the alert hides, so an action sees what the user saw.
 */
#include "kit/Alert.h"

#include "kit/ActionButton.h"
#include "kit/Fonts.h"
#include "kit/OverlayHost.h"
#include "kit/RoundedShape.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "scene/Palette.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kPadding = 20;
constexpr int kSpacing = 8;
constexpr int kButtonSpacing = 10;
constexpr double kShadowBlur = 12;
constexpr double kShadowOffset = 8;
constexpr double kShadowOpacity = 0.22;
constexpr double kFieldHeight = 38;
constexpr QColor kEdge = Palette::sandEdge;

// Read as an alert, named by its title and described by its message.
class AlertAccessible final : public QAccessibleWidget {
public:
    explicit AlertAccessible(Alert* alert) : QAccessibleWidget(alert, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto* alert = static_cast<const Alert*>(widget());
        switch (kind) {
        case QAccessible::Name: return alert->spec().title;
        case QAccessible::Description: return alert->spec().message;
        default: return QAccessibleWidget::text(kind);
        }
    }
};

// Returning null for other objects lets Qt go on to its remaining accessibility factories.
QAccessibleInterface* alertFactory(const QString&, QObject* object)
{
    if (auto* alert = qobject_cast<Alert*>(object))
        return new AlertAccessible(alert);
    return nullptr;
}

bool isEscape(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier;
}

// The Enter key of the number pad arrives with KeypadModifier set, so that modifier is masked out;
// Shift, Ctrl and the others still disqualify the key.
bool isReturn(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The placeholders are ink for the text, sand for the border and tangerine for both the selection
// and the focused border.
QString styleSheetForField()
{
    return QStringLiteral("QLineEdit { background: white; color: %1; border: 1.5px solid %2; border-radius: 10px;"
                          " padding: 0 10px; selection-background-color: %3; }"
                          "QLineEdit:focus { border-color: %3; }")
        .arg(Palette::ink.name(), kEdge.name(), Palette::tangerine.name());
}

} // namespace

Alert::Alert(AlertSpec spec, FrameClock* frames, QWidget* parent)
    : QWidget(parent), m_spec(std::move(spec)), m_shadow(kCornerRadius, kShadowBlur, kShadowOffset, kShadowOpacity)
{
    // A static initialiser runs once per process, so the factory is registered by the first alert
    // and not again by later ones.
    static const bool installed = [] {
        QAccessible::installFactory(alertFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(m_spec.title);
    if (!m_spec.message.isEmpty() && m_spec.message != m_spec.title)
        setAccessibleDescription(m_spec.message);

    const QMarginsF room = m_shadow.margins();
    auto* column = new QVBoxLayout(this);
    // The widget is larger than the card by the shadow's margins, so these are added to the
    // padding to keep the content inside the card.
    column->setContentsMargins(static_cast<int>(room.left() + kPadding), static_cast<int>(room.top() + kPadding),
                               static_cast<int>(room.right() + kPadding), static_cast<int>(room.bottom() + kPadding));
    column->setSpacing(kSpacing);

    m_title = new WrappedLabel(m_spec.title, Type::heading.font(), Palette::ink, this);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setLineSpacing(2);
    column->addWidget(m_title);
    if (!m_spec.message.isEmpty()) {
        m_message = new WrappedLabel(m_spec.message, Type::body.font(), Palette::ink, this);
        m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_message->setLineSpacing(3);
        column->addWidget(m_message);
    }
    if (m_spec.hasField) {
        m_field = new QLineEdit(m_spec.fieldText, this);
        m_field->setPlaceholderText(m_spec.fieldPlaceholder);
        m_field->setAccessibleName(m_spec.fieldPlaceholder.isEmpty() ? m_spec.title : m_spec.fieldPlaceholder);
        m_field->setFont(Type::callout.font());
        m_field->setFixedHeight(static_cast<int>(kFieldHeight));
        m_field->setStyleSheet(styleSheetForField());
        m_field->installEventFilter(this);
        column->addSpacing(4);
        column->addWidget(m_field);
    }

    // Two buttons side by side, more stacked, as the system's alerts set them.
    const bool sideBySide = m_spec.buttons.size() == 2;
    QBoxLayout* row = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    row->setSpacing(kButtonSpacing);
    for (std::size_t index = 0; index < m_spec.buttons.size(); ++index) {
        const AlertButton& spec = m_spec.buttons[index];
        // Each button starts as secondary, and the tone is raised below. The destructive test
        // comes first, so a destructive button marked as default stays red though Return still
        // presses it.
        auto* button = new ActionButton(spec.title, QString(), kButtonHeight, true, frames, this);
        if (spec.role == AlertButton::Role::destructive)
            button->setTone(ActionButton::Tone::destructive);
        else if (static_cast<int>(index) == defaultIndex())
            button->setTone(ActionButton::Tone::primary);
        // A click leaves the keyboard focus (and any text being composed) in the field.
        button->setFocusPolicy(Qt::TabFocus);
        // Without the filter a focused button would see Return before the alert could send it to
        // the default button.
        button->installEventFilter(this);
        // The index is captured by value and refers to m_spec.buttons, so the order of that list
        // must stay as it was when the buttons were built.
        connect(button, &QAbstractButton::clicked, this, [this, index] { pressIndex(index); });
        m_buttons.push_back(button);
        row->addWidget(button);
    }
    column->addSpacing(6);
    column->addLayout(row);
    setFocusPolicy(Qt::NoFocus);
}

Alert::~Alert() = default;

QRectF Alert::cardRect() const
{
    const QMarginsF room = m_shadow.margins();
    return QRectF(rect()).marginsRemoved(room);
}

// With 280 available the card is 280 wide, with 500 it is kWidth, 300; the shadow's room is added
// on top. The layout's margins already hold that room, so the height it returns is for the whole
// widget.
QSize Alert::sizeFor(int availableWidth) const
{
    const QMarginsF room = m_shadow.margins();
    const int width = static_cast<int>(std::min<double>(kWidth, availableWidth) + room.left() + room.right());
    return {width, layout()->totalHeightForWidth(width)};
}

// Reading can change the field, because pending text is committed first. An alert without a field
// gives an empty string.
QString Alert::fieldText() const
{
    if (!m_field)
        return {};
    commitPending();
    return m_field->text();
}

// Ends the composition of the input method, so a syllable still being typed counts. The
// platform's input method answers commit() with the pending text; where it did not (or
// there is none), the text the field was last shown as pending is committed here.
void Alert::commitPending() const
{
    if (!m_field)
        return;
    // The platform's input method serves whichever object has the focus, so it is asked to commit
    // just when that is this field.
    if (m_field->hasFocus())
        QGuiApplication::inputMethod()->commit();
    // A commit that reached the field has passed through eventFilter and emptied m_preedit, so the
    // text is not inserted twice.
    if (m_preedit.isEmpty())
        return;
    QInputMethodEvent commit;
    // m_preedit is emptied before the event is sent, since sending it runs eventFilter, which
    // writes the same member.
    commit.setCommitString(std::exchange(m_preedit, QString()));
    QCoreApplication::sendEvent(m_field, &commit);
    // Drops the composition the platform may still hold for text that has just been committed
    // here.
    if (m_field->hasFocus())
        QGuiApplication::inputMethod()->reset();
}

// Where titles repeat, the first button wins, here and in press().
ActionButton* Alert::button(const QString& title) const
{
    for (ActionButton* button : m_buttons)
        if (button->title() == title)
            return button;
    return nullptr;
}

bool Alert::press(const QString& title)
{
    if (m_done)
        return false;
    for (std::size_t index = 0; index < m_spec.buttons.size(); ++index) {
        if (m_spec.buttons[index].title == title) {
            pressIndex(index);
            return true;
        }
    }
    return false;
}

// Without a button in the cancel role this returns false, and Esc is then left to the normal key
// handling.
bool Alert::pressCancel()
{
    if (m_done)
        return false;
    for (std::size_t index = 0; index < m_spec.buttons.size(); ++index) {
        if (m_spec.buttons[index].role == AlertButton::Role::cancel) {
            pressIndex(index);
            return true;
        }
    }
    return false;
}

// The marked default button; else, as the system's alerts choose it, the first plain
// button, or the only button there is.
int Alert::defaultIndex() const
{
    const auto& buttons = m_spec.buttons;
    for (std::size_t index = 0; index < buttons.size(); ++index)
        if (buttons[index].isDefault)
            return static_cast<int>(index);
    for (std::size_t index = 0; index < buttons.size(); ++index)
        if (buttons[index].role == AlertButton::Role::normal)
            return static_cast<int>(index);
    // A cancel and a destructive button with neither marked give -1: no button is tinted as
    // default and Return presses nothing.
    return buttons.size() == 1 ? 0 : -1;
}

bool Alert::pressDefault()
{
    const int index = defaultIndex();
    if (m_done || index < 0)
        return false;
    pressIndex(static_cast<std::size_t>(index));
    return true;
}

// The order matters. Pending text is committed while the field still has its focus, which hiding
// would take away. m_done is set before hide() and finished(), so a slot that presses again gets
// nowhere. The action comes after finished(), when listeners have already been told that this
// alert is over.
void Alert::pressIndex(std::size_t index)
{
    if (m_done || index >= m_spec.buttons.size())
        return;
    commitPending();
    m_done = true;
    hide();
    emit finished();
    const std::function<void()> action = m_spec.buttons[index].action;
    if (action)
        action();
    // Deletion waits for the event loop, because the button whose click led here is a child of
    // this alert and its signal is still being delivered.
    deleteLater();
}

bool Alert::takeKey(const QKeyEvent& key)
{
    if (m_done)
        return false;
    if (isEscape(key))
        return pressCancel();
    if (isReturn(key))
        return pressDefault();
    return false;
}

void Alert::keyPressEvent(QKeyEvent* event)
{
    // A key the alert does not take goes to the base class, which passes it on towards the parent.
    if (takeKey(*event))
        return;
    QWidget::keyPressEvent(event);
}

bool Alert::event(QEvent* event)
{
    // Esc and Return belong to the alert even where the window has a shortcut for them.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEscape(*key) || isReturn(*key)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool Alert::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::InputMethod:
        // Each input method event carries the whole pending text, so it replaces the last one; an
        // event that ends the composition carries none and clears it.
        if (watched == m_field)
            m_preedit = static_cast<QInputMethodEvent*>(event)->preeditString();
        break;
    case QEvent::ShortcutOverride: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The focused child receives this event first, so the claim made in event() has to be made
        // here as well.
        if (isEscape(*key) || isReturn(*key)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        // Space on a focused button still presses that button.
        if (takeKey(*static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

bool Alert::focusNextPrevChild(bool next)
{
    return OverlayHost::moveFocusWithin(this, next);
}

void Alert::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    // The shadow is painted first so that the card's fill covers the part beneath it.
    m_shadow.paint(painter, card);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::cream);
    painter.drawPath(RoundedShape::rect(card, kCornerRadius));
    // A sand edge keeps the card apart from a cream sheet beneath it.
    painter.setPen(QPen(kEdge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(RoundedShape::insetBorder(card, kCornerRadius, 1));
}
