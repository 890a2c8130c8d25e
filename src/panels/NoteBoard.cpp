#include "panels/NoteBoard.h"

#include "desk/Characters.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/Alert.h"
#include "kit/Decoration.h"
#include "kit/FittingLabel.h"
#include "kit/Fonts.h"
#include "kit/OverlayHost.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/SpriteLabel.h"
#include "kit/SymbolMark.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "panels/DigitLabel.h"
#include "scene/ArtCaches.h"
#include "scene/PainterState.h"
#include "scene/Palette.h"
#include "scene/ResourceNames.h"
#include "workbench/Feedback.h"
#include "workbench/Workbench.h"

#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

// The note's text editor: plain text on the paper, 18 points with 5 points between lines.
// It remembers the input method's pending syllable, which lies in the layout and not in the
// document, so the board never replaces the text under a syllable being composed; after
// each input method event it reports whether composing goes on. The placeholder lies over
// its top leading corner, where the first line begins, while there is nothing to show.
class NoteEditor final : public QTextEdit {
    Q_OBJECT
public:
    // Where the text begins inside the editor, as the placeholder is placed.
    static constexpr int kLeadingInset = 5;
    static constexpr int kTopInset = 8;
    static constexpr double kPlaceholderOpacity = 0.72;

    explicit NoteEditor(QWidget* parent) : QTextEdit(parent)
    {
        setAcceptRichText(false);
        // Tab moves on to the next control, so the keyboard can leave the paper.
        setTabChangesFocus(true);
        // Lines break between words; a word longer than the line breaks where it must.
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setFont(Fonts::rounded(NoteBoard::kEditorTextSize, Fonts::Weight::medium));
        // The paper shows through.
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        QPalette colors = palette();
        colors.setColor(QPalette::Base, Qt::transparent);
        colors.setColor(QPalette::Window, Qt::transparent);
        colors.setColor(QPalette::Text, Palette::ink);
        QColor highlight = Palette::tangerine;
        highlight.setAlphaF(0.35f);
        colors.setColor(QPalette::Highlight, highlight);
        colors.setColor(QPalette::HighlightedText, Palette::ink);
        setPalette(colors);

        QColor hint = Palette::cocoa;
        hint.setAlphaF(static_cast<float>(kPlaceholderOpacity));
        m_placeholder = new WrappedLabel(localized("오늘 기억하고 싶은 일은…"),
                                         Fonts::rounded(NoteBoard::kEditorTextSize, Fonts::Weight::medium), hint,
                                         viewport());
        m_placeholder->setObjectName(QStringLiteral("memoPlaceholder"));
        m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
        Decoration::hideFromAccessibility(m_placeholder);
        connect(document(), &QTextDocument::contentsChanged, this, &NoteEditor::placeHint);
    }

    // Replaces the whole text without an undo step, with the editor's insets and line
    // spacing on every line.
    void load(const QString& text)
    {
        QTextDocument* content = document();
        content->setUndoRedoEnabled(false);
        setPlainText(text);
        QTextFrameFormat frame = content->rootFrame()->frameFormat();
        frame.setMargin(0);
        frame.setLeftMargin(kLeadingInset);
        frame.setRightMargin(kLeadingInset);
        frame.setTopMargin(kTopInset);
        frame.setBottomMargin(kTopInset);
        content->rootFrame()->setFrameFormat(frame);
        QTextBlockFormat lines;
        lines.setLineHeight(NoteBoard::kLineSpacing, QTextBlockFormat::LineDistanceHeight);
        QTextCursor all(content);
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(lines);
        // New lines take the format of the line they are split from.
        setTextCursor(QTextCursor(content));
        content->setUndoRedoEnabled(true);
        placeHint();
    }

    [[nodiscard]] bool isComposing() const { return !m_preedit.isEmpty(); }
    [[nodiscard]] const QString& preedit() const { return m_preedit; }
    [[nodiscard]] bool isInInputMethodEvent() const { return m_inInputMethodEvent; }
    [[nodiscard]] QWidget* placeholder() const { return m_placeholder; }

signals:
    // An input method event was handled; isComposing() tells whether a syllable is pending.
    void compositionChanged();

protected:
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        // Known before the commit string reaches the document, so the edit it makes is
        // already seen as part of a composition.
        m_preedit = event->preeditString();
        m_inInputMethodEvent = true;
        QTextEdit::inputMethodEvent(event);
        m_inInputMethodEvent = false;
        placeHint();
        emit compositionChanged();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QTextEdit::focusOutEvent(event);
        placeHint();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTextEdit::resizeEvent(event);
        placeHint();
    }

private:
    void placeHint()
    {
        const int width = std::max(0, viewport()->width() - 2 * kLeadingInset);
        m_placeholder->setGeometry(kLeadingInset, kTopInset, width, m_placeholder->heightForWidth(width));
        m_placeholder->setVisible(document()->isEmpty() && m_preedit.isEmpty());
    }

    QString m_preedit;
    bool m_inInputMethodEvent = false;
    WrappedLabel* m_placeholder = nullptr;
};

namespace {

constexpr std::array<QColor, 3> kPaper{Palette::notePaperYellow, Palette::notePaperGreen, Palette::notePaperPink};
constexpr QColor kTape = Palette::noteTape;
constexpr double kTapeOpacity = 0.7;
constexpr QSizeF kTapeSize{69, 14};
constexpr double kTapeRadius = 2;
constexpr double kTapeAngle = -3;
constexpr double kTapeRise = 7;
constexpr double kPaperRadius = 19;
constexpr int kPaperPadding = 14;
constexpr int kPaperSpacing = 8;
constexpr int kHeaderSpacing = 12;
constexpr int kTitleSpacing = 3;
constexpr int kClearSide = 44;
constexpr double kClearSymbolSize = 18;
constexpr int kCounterSpacing = 6;
constexpr double kCounterTextSize = Type::caption.size;
constexpr double kCounterMinimumScale = 0.82;
constexpr double kSaveHeight = 50;

// The trash symbol in rust in a 44-point frame, faded while there is nothing to clear.
class ClearButton final : public PressButton {
public:
    ClearButton(FrameClock* frames, QWidget* parent) : PressButton(frames, parent)
    {
        setFixedSize(kClearSide, kClearSide);
    }

protected:
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        painter.setOpacity(isEnabled() ? 1.0 : NoteBoard::kClearDisabledOpacity);
        painter.setPen(Palette::rust);
        painter.setFont(Symbols::font(kClearSymbolSize));
        painter.drawText(bounds, Qt::AlignCenter, QString(Symbols::glyph(u"trash")));
    }
};

// The paper in its colour with the strip of tape over its top edge. The widget reaches
// kTapeReach above the paper so the tape, raised and turned, is not cut off.
class NotePaper final : public QWidget {
public:
    static constexpr int kTapeReach = 9;

    NotePaper(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) {}

    [[nodiscard]] QRectF paperRect() const { return QRectF(rect()).adjusted(0, kTapeReach, 0, 0); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF paper = paperRect();
        painter.fillPath(RoundedShape::rect(paper, kPaperRadius), m_color);

        PainterState state(painter);
        // Top-aligned on the paper's edge, then raised.
        painter.translate(paper.center().x(), paper.top() + kTapeSize.height() / 2 - kTapeRise);
        painter.rotate(kTapeAngle);
        painter.setOpacity(kTapeOpacity);
        const QRectF tape(QPointF(-kTapeSize.width() / 2, -kTapeSize.height() / 2), kTapeSize);
        painter.fillPath(RoundedShape::rect(tape, kTapeRadius), kTape);
    }

private:
    QColor m_color;
};

} // namespace

NoteBoard::NoteBoard(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services), m_desk(services.game->currentDesk())
{
    setObjectName(QStringLiteral("noteBoard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSideMargin, kEndMargin, kSideMargin, kEndMargin);
    column->setSpacing(0);

    // 1. The header: thumbnail, name and save status, the clear button.
    auto* header = new QHBoxLayout;
    header->setSpacing(kHeaderSpacing);
    m_thumbnail = new SpriteLabel(ResourceNames::thumbnail(Decor::memo, memoVariant()),
                                  QSize(kThumbnailSide, kThumbnailSide), services.art->sprites(), this);
    m_thumbnail->setObjectName(QStringLiteral("memoThumbnail"));
    header->addWidget(m_thumbnail, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(kTitleSpacing);
    m_name = new FittingLabel(m_desk.name, Type::label.heavy().font(), Palette::ink, 1, this);
    m_name->setObjectName(QStringLiteral("memoDesk"));
    titles->addWidget(m_name);
    m_status = new FittingLabel(QString(), Type::footnote.font(), Palette::cocoa, 1, this);
    m_status->setObjectName(QStringLiteral("memoStatus"));
    titles->addWidget(m_status);
    header->addLayout(titles, 1);
    m_clear = new ClearButton(services.frames, this);
    m_clear->setObjectName(QStringLiteral("clearNote"));
    m_clear->setAccessibleName(localized("메모 지우기"));
    connect(m_clear, &QAbstractButton::clicked, this, &NoteBoard::askClear);
    header->addWidget(m_clear, 0, Qt::AlignVCenter);
    column->addLayout(header);
    // The tape reaches up into the spacing.
    column->addSpacing(kSpacing - NotePaper::kTapeReach);

    // 2. The paper: the editor and the counter row.
    auto* paper = new NotePaper(paperColor(memoVariant()), this);
    paper->setObjectName(QStringLiteral("memoPaper"));
    auto* inside = new QVBoxLayout(paper);
    inside->setContentsMargins(kPaperPadding, kPaperPadding + NotePaper::kTapeReach, kPaperPadding, kPaperPadding);
    inside->setSpacing(kPaperSpacing);
    m_editor = new NoteEditor(paper);
    m_editor->setObjectName(QStringLiteral("memoText"));
    m_editor->setAccessibleName(localized("메모 내용"));
    m_editor->load(noteText());
    m_placeholder = m_editor->placeholder();
    inside->addWidget(m_editor, 1);

    auto* counter = new QHBoxLayout;
    counter->setSpacing(kCounterSpacing);
    const QFont counterFont = Fonts::rounded(kCounterTextSize, Fonts::Weight::semibold);
    counter->addWidget(new SymbolMark(QStringLiteral("lock.fill"), kCounterTextSize, Palette::cocoa, paper), 0,
                       Qt::AlignVCenter);
    auto* hidden = new WrappedLabel(localized("공유 이미지에 숨겨요"), counterFont, Palette::cocoa, paper);
    hidden->setObjectName(QStringLiteral("memoHidden"));
    hidden->setMaximumLines(2);
    hidden->setMinimumScale(kCounterMinimumScale);
    hidden->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    counter->addWidget(hidden, 1, Qt::AlignVCenter);
    m_count = new DigitLabel(QString(), counterFont, Palette::cocoa, paper);
    m_count->setObjectName(QStringLiteral("memoCount"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counter->addWidget(m_count, 0, Qt::AlignVCenter);
    inside->addLayout(counter);
    column->addWidget(paper, 1);
    column->addSpacing(kSpacing);

    // 3. The close button.
    m_save = new ActionButton(localized("저장하고 닫기"), QStringLiteral("checkmark"), kSaveHeight, false,
                              services.frames, this);
    m_save->setObjectName(QStringLiteral("saveNote"));
    m_save->setAccessibleName(m_save->title());
    connect(m_save, &QAbstractButton::clicked, this, &NoteBoard::saveAndClose);
    column->addWidget(m_save);

    connect(m_editor, &QTextEdit::textChanged, this, &NoteBoard::edited);
    connect(m_editor, &NoteEditor::compositionChanged, this, [this] { showStored(true); });
    Workbench* game = services.game;
    connect(game, &Workbench::shelfChanged, this, [this] {
        // An edit shows the stored text itself once the workbench has answered.
        if (!m_showing)
            showStored(false);
        refresh();
    });
    connect(game, &Workbench::readErrorChanged, this, &NoteBoard::refresh);
    connect(game, &Workbench::writeErrorChanged, this, &NoteBoard::refresh);
    refresh();
}

QString NoteBoard::noteText() const
{
    const Desk current = m_services.game->currentDesk();
    const Desk& shown = current.id == m_desk.id ? current : m_desk;
    return shown.note.value_or(QString());
}

int NoteBoard::memoVariant() const
{
    const auto choice = m_desk.choice(Decor::memo);
    if (!choice || *choice < 0 || *choice >= static_cast<std::int64_t>(kPaper.size()))
        return 0;
    return static_cast<int>(*choice);
}

QColor NoteBoard::paperColor(int variant)
{
    return kPaper[static_cast<std::size_t>(std::clamp(variant, 0, static_cast<int>(kPaper.size()) - 1))];
}

QString NoteBoard::countText(qsizetype characters)
{
    return QStringLiteral("%1 / %2").arg(static_cast<qlonglong>(characters)).arg(static_cast<qlonglong>(kNoteLimit));
}

QTextEdit* NoteBoard::editor() const { return m_editor; }

bool NoteBoard::isPlaceholderShown() const { return m_placeholder->isVisibleTo(m_editor); }

void NoteBoard::askClear()
{
    OverlayHost* host = OverlayHost::of(this);
    if (!host || m_confirmClear)
        return;
    m_confirmClear = true;
    QPointer<NoteBoard> self(this);
    const auto done = [self] {
        if (self)
            self->m_confirmClear = false;
    };
    AlertSpec spec;
    spec.title = localized("이 책상의 메모를 지울까요?");
    spec.buttons.push_back(AlertButton{localized("취소"), AlertButton::Role::cancel, done, false});
    spec.buttons.push_back(AlertButton{localized("메모 지우기"), AlertButton::Role::destructive,
                                       [self, done] {
                                           done();
                                           if (self)
                                               self->clear();
                                       },
                                       false});
    host->showAlert(std::move(spec));
}

void NoteBoard::clear()
{
    m_services.game->updateNote(QString(), m_desk.id);
    showStored(false);
    refresh();
}

void NoteBoard::saveAndClose()
{
    m_editor->clearFocus();
    m_services.game->feedback().play(Cue::bead, 1);
    Workbench& game = *m_services.game;
    if (game.panel())
        game.setPanel(std::nullopt);
}

void NoteBoard::edited()
{
    if (m_showing)
        return;
    m_showing = true;
    m_services.game->updateNote(m_editor->toPlainText(), m_desk.id);
    m_showing = false;
    // Inside an input method event the editor is still placing the syllable; it reports
    // when it is done.
    if (!m_editor->isInInputMethodEvent())
        showStored(true);
    refresh();
}

void NoteBoard::showStored(bool finishingEdit)
{
    if (m_editor->isComposing())
        return;
    const QString stored = noteText();
    const QString shown = m_editor->toPlainText();
    if (stored == shown)
        return;

    // Only the stretch that differs is replaced, so the cursor and the selection keep their
    // places around it.
    const qsizetype shorter = std::min(stored.size(), shown.size());
    qsizetype prefix = 0;
    while (prefix < shorter && stored[prefix] == shown[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && stored[stored.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
        ++suffix;
    // Never between the two halves of a surrogate pair.
    if (prefix > 0 && stored[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && stored[stored.size() - suffix].isLowSurrogate())
        --suffix;

    m_showing = true;
    QTextCursor change(m_editor->document());
    // Undoing an edit that was cut or refused goes back to before it, in one step.
    if (finishingEdit)
        change.joinPreviousEditBlock();
    else
        change.beginEditBlock();
    change.setPosition(static_cast<int>(prefix));
    change.setPosition(static_cast<int>(shown.size() - suffix), QTextCursor::KeepAnchor);
    change.insertText(stored.mid(prefix, stored.size() - suffix - prefix));
    change.endEditBlock();
    m_showing = false;
}

void NoteBoard::refresh()
{
    const Workbench& game = *m_services.game;
    m_status->setText(game.readError() || game.writeError() ? localized("저장 상태를 확인해 주세요.")
                                                            : localized("이 책상에 자동 저장돼요."));
    const QString note = noteText();
    m_clear->setEnabled(!note.isEmpty());
    m_count->setText(countText(characterCount(note)));
}

#include "NoteBoard.moc"
