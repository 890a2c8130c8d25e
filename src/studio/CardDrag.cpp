#include "studio/CardDrag.h"

#include "workbench/Workbench.h"

CardDrag::CardDrag(Workbench& game, QObject* parent) : QObject(parent), m_game(game) {}

void CardDrag::press(int option, QPointF at)
{
    m_option = option;
    m_start = at;
    m_dragging = false;
}

bool CardDrag::move(QPointF)
{
    return m_dragging;
}

bool CardDrag::release(QPointF)
{
    const bool dragged = m_dragging;
    cancel();
    return dragged;
}

void CardDrag::cancel()
{
    m_option = -1;
    m_dragging = false;
}
