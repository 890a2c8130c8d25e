#pragma once

#include <QPoint>
#include <QRegion>

// A region moved by an offset, kept while the region and the offset stay the same: a frame
// asks for the same cover several times, and moving a region of many rows copies them all.
// Regions that share their data compare equal at once.
class TranslatedRegion {
public:
    [[nodiscard]] const QRegion& of(const QRegion& region, QPoint offset)
    {
        if (!m_made || offset != m_offset || region != m_source) {
            m_source = region;
            m_offset = offset;
            m_moved = region.translated(offset);
            m_made = true;
        }
        return m_moved;
    }

private:
    QRegion m_source;
    QPoint m_offset;
    QRegion m_moved;
    bool m_made = false;
};
