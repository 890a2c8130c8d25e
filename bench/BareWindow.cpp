// The floor the program's always-visible windows are measured against: a plain Qt window
// that repaints one image, made once, at a steady frame rate. bench/studio-cpu.sh runs it
// beside the program at the same size and rate.
//
//     bare_window WIDTH HEIGHT FPS [STAMP_FILE]
//
// A frame rate of 0 paints once and never again. With a stamp file, the wall time of the
// first painted frame (seconds since the epoch) is written there.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {

class BareWindow final : public QWidget {
public:
    BareWindow(QSize size, double fps, QString stamp) : m_stamp(std::move(stamp))
    {
        setWindowTitle(QStringLiteral("bare-window"));
        resize(size);
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (fps > 0) {
            m_timer.setTimerType(Qt::PreciseTimer);
            m_timer.setInterval(static_cast<int>(1000 / fps));
            connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
            m_timer.start();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const double ratio = devicePixelRatioF();
        if (m_image.size() != size() * ratio) {
            m_image = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
            m_image.setDevicePixelRatio(ratio);
            QPainter painter(&m_image);
            QLinearGradient gradient(0, 0, width(), height());
            gradient.setColorAt(0, QColor(0xF6, 0xE7, 0xCF));
            gradient.setColorAt(1, QColor(0xC9, 0x8B, 0x5E));
            painter.fillRect(rect(), gradient);
        }
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), m_image);
        if (!m_stamped && !m_stamp.isEmpty()) {
            m_stamped = true;
            // Stamped once the frame has gone out, on the next turn of the event loop.
            QTimer::singleShot(0, this, [this] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                QFile file(m_stamp);
                if (file.open(QIODevice::WriteOnly))
                    file.write(QByteArray::number(std::chrono::duration<double>(now).count(), 'f', 6) + '\n');
            });
        }
    }

private:
    QString m_stamp;
    QTimer m_timer;
    QImage m_image;
    bool m_stamped = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4)
        return 2;
    BareWindow window(QSize(arguments[1].toInt(), arguments[2].toInt()), arguments[3].toDouble(),
                      arguments.size() > 4 ? arguments[4] : QString());
    window.show();
    return QApplication::exec();
}
