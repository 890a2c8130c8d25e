#pragma once

#include <QString>
#include <QWidget>

// A named art image scaled to fit a fixed frame, keeping its shape and centred. A name
// without an image shows nothing. Hidden from assistive technology: it is decoration.
class SpriteLabel final : public QWidget {
    Q_OBJECT
public:
    SpriteLabel(const QString& name, QSize frame, QWidget* parent = nullptr);

    [[nodiscard]] const QString& name() const { return m_name; }
    void setName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
};
