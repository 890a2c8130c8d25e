#include "kit/PanelPage.h"

#include <QVBoxLayout>

PanelPage::PanelPage(QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget), m_column(new QVBoxLayout(m_content))
{
    m_column->setSpacing(kSpacing);
    m_column->setContentsMargins(kSideMargin, kEndMargin, kSideMargin, kEndMargin);
    m_column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(m_content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
