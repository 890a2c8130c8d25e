#pragma once

#include "panels/ViewServices.h"
#include "studio/ChipRow.h"

class FocusButton;
class RoundControl;

// The row under the close-up's top bar: a button for each placed desk object that has a
// panel of its own, the timer or clock (the focus panel), the memo (the note board) and the
// monitor (the screen picker), kept to the leading edge with 7 points between the chips.
//
// The widget reaches past the row by the chip's shadow margins so the shadows are not cut
// off; place it with moveRowTo(). It takes whatever width it is given.
class DeskToolbar final : public ChipRow {
    Q_OBJECT
public:
    static constexpr int kSpacing = 7;
    static constexpr double kRoundSide = 37;

    // hasReadout: a large timer readout is already on screen, so the timer button shows
    // the plain word instead of a second live countdown.
    DeskToolbar(const ViewServices& services, bool hasReadout, QWidget* parent = nullptr);

    [[nodiscard]] bool hasReadout() const { return m_hasReadout; }
    void setHasReadout(bool hasReadout);

    // The buttons; each is shown only while its object is placed on the current desk.
    [[nodiscard]] FocusButton* timerButton() const;
    [[nodiscard]] RoundControl* memoButton() const { return m_memo; }
    [[nodiscard]] RoundControl* displayButton() const { return m_display; }

    // The memo and display buttons' actions: the workbench opens the object's panel.
    void openMemo();
    void openScreen();

protected:
    // The shown buttons, in order, with their chips' sizes, as high as a round target.
    [[nodiscard]] QSizeF rowSize() const override;
    // Puts the shown chips side by side from the row's leading edge.
    void place() override;

private:
    // Shows the buttons of the objects the current desk holds.
    void refresh();

    ViewServices m_services;
    bool m_hasReadout;
    FocusButton* m_live = nullptr;
    FocusButton* m_plain = nullptr;
    RoundControl* m_memo = nullptr;
    RoundControl* m_display = nullptr;
};
