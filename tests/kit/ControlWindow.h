#pragma once

#include "scene/FrameClock.h"

#include "fakes/FakeClock.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// A window with a button before and after the control, so Tab has somewhere to go.
class ControlWindow : public testing::Test {
protected:
    void show(QWidget* control)
    {
        auto* row = new QHBoxLayout(&m_window);
        // Made after the control, so it follows the control in the focus chain.
        m_after = new QPushButton(QStringLiteral("뒤"), &m_window);
        row->addWidget(m_before);
        row->addWidget(control);
        row->addWidget(m_after);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_before->setFocus();
    }
    void step(double seconds)
    {
        m_clock.advance(seconds);
        m_frames.deliver();
    }

    FakeClock m_clock;
    FrameClock m_frames{m_clock};
    QWidget m_window;
    QPushButton* m_before = new QPushButton(QStringLiteral("앞"), &m_window);
    QPushButton* m_after = nullptr;
};
