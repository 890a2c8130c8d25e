#pragma once

#include "desk/Desk.h"
#include "panels/ViewServices.h"

#include <QColor>
#include <QString>
#include <QWidget>

class ActionButton;
class DigitLabel;
class FittingLabel;
class NoteEditor;
class PressButton;
class QTextEdit;
class SpriteLabel;

// The desk's note on a paper board: edited, counted and cleared. Every edit goes straight
// to the desk through Workbench::updateNote; the editor then shows what was stored, so a
// cut at the limit or a refused edit (no memo board, another desk) is undone in place.
class NoteBoard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSideMargin = 22;
    static constexpr int kEndMargin = 12;
    static constexpr int kSpacing = 13;
    static constexpr int kThumbnailSide = 42;
    static constexpr double kEditorTextSize = 18;
    static constexpr double kLineSpacing = 5;
    static constexpr double kClearDisabledOpacity = 0.35;

    explicit NoteBoard(const ViewServices& services, QWidget* parent = nullptr);

    // The page's desk: the current desk when the page was built.
    [[nodiscard]] const Desk& desk() const { return m_desk; }
    // The stored note the editor shows: the current desk's when it is still the page's desk,
    // else the page's copy; an absent note reads as empty.
    [[nodiscard]] QString noteText() const;
    // The variant of the desk's memo board, 0 without one; it picks the paper and thumbnail.
    [[nodiscard]] int memoVariant() const;
    [[nodiscard]] static QColor paperColor(int variant);
    // "%lld / %lld": the note's characters against the limit.
    [[nodiscard]] static QString countText(qsizetype characters);

    [[nodiscard]] QTextEdit* editor() const;
    [[nodiscard]] bool isPlaceholderShown() const;
    [[nodiscard]] bool confirmingClear() const { return m_confirmClear; }

    // The trash button: asks before clearing.
    void askClear();
    // The confirmation's "메모 지우기": stores no note.
    void clear();
    // The bottom button: the note is already stored, so it only closes the sheet.
    void saveAndClose();

private:
    // Sends the editor's text to the desk, then shows what was stored.
    void edited();
    // Makes the editor show the stored note unless the input method is composing; an undo
    // step of its own unless it finishes the user's edit.
    void showStored(bool finishingEdit);
    void refresh();

    ViewServices m_services;
    Desk m_desk;
    bool m_confirmClear = false;
    bool m_showing = false;

    SpriteLabel* m_thumbnail = nullptr;
    FittingLabel* m_name = nullptr;
    FittingLabel* m_status = nullptr;
    PressButton* m_clear = nullptr;
    NoteEditor* m_editor = nullptr;
    QWidget* m_placeholder = nullptr;
    DigitLabel* m_count = nullptr;
    ActionButton* m_save = nullptr;
};
