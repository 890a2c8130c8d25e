#pragma once

#include <QString>
#include <QWidget>

class SpriteCache;

// A named art image scaled to fit a fixed frame, keeping its shape and centred. A name
// without an image shows nothing. Hidden from assistive technology: it is decoration.
class SpriteLabel final : public QWidget {
    Q_OBJECT
public:
    // The image is read from the cache given, which outlives the label.
    SpriteLabel(const QString& name, QSize frame, SpriteCache& art, QWidget* parent = nullptr);

    [[nodiscard]] const QString& name() const { return m_name; }
    void setName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    SpriteCache* m_art;
};
