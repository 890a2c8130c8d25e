/*
 * Builds the page that previews a picture of the current desk and lets the user save it as a PNG
 * or copy it to the clipboard. The first show, a change of ratio and the retry button all lead to
 * one render routine, which hands the drawing to a thread pool worker; the result is posted back
 * to the main thread, stored and shown. Saving and copying make the same round trip with the
 * stored picture. A ticket number, raised by each render, ties these together: a result carrying
 * an older number is ignored. One refresh step then derives what is visible, enabled and labelled
 * from the page's flags.
 */
#include "panels/DeskImagePage.h"

#include "desk/Clock.h"
#include "desk/Localized.h"
#include "kit/ActionButton.h"
#include "kit/CardShadow.h"
#include "kit/FittingText.h"
#include "kit/Fonts.h"
#include "kit/OverlayHost.h"
#include "kit/PressButton.h"
#include "kit/RoundedShape.h"
#include "kit/SegmentedPicker.h"
#include "kit/Symbols.h"
#include "kit/TypeScale.h"
#include "kit/WrappedLabel.h"
#include "scene/ArtCaches.h"
#include "scene/Palette.h"
#include "workbench/Workbench.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QShowEvent>
#include <QStandardPaths>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kButtonSymbolSpacing = 7;
constexpr double kButtonPadding = 12;
constexpr double kRetryHeight = 48;

// Runs the function on the main thread's event loop; nothing happens once the application
// is gone.
template <typename Function>
void postToMainThread(Function&& function)
{
    // The queued connection makes the function run later from the event loop, even if the caller
    // is already on the main thread, so page state is touched only there.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::forward<Function>(function), Qt::QueuedConnection);
}

// The picture scaled to fit at most kPreviewHeight high, clipped to rounded corners over a
// soft shadow; while the picture is being made, a sand card of the same shape holds its place.
class PostcardPreview final : public QWidget {
public:
    explicit PostcardPreview(QWidget* parent)
        : QWidget(parent),
          m_shadow(DeskImagePage::kPreviewRadius, DeskImagePage::kPreviewShadowRadius,
                   DeskImagePage::kPreviewShadowDrop, DeskImagePage::kPreviewShadowOpacity)
    {
        // The policy's flag goes with hasHeightForWidth() below: the card keeps the picture's
        // proportions, so its height can only be known once the layout has settled a width.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setPicture(const QImage& image, QSizeF frame, const QString& name)
    {
        m_image = image;
        // Dropping the scaled copy is what makes a new picture appear: paintEvent() compares only
        // sizes, and two pictures of the same ratio scale to the same size.
        m_scaled = QImage();
        setAccessibleName(name);
        // Only a different frame changes the height for a given width, so the layout is asked
        // again just then; a new picture in the same ratio needs no more than a repaint.
        if (frame != m_frame) {
            m_frame = frame;
            updateGeometry();
        }
        update();
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // Room for the shadow is added above and below the card, and the sum is rounded up so that
        // a fraction of a pixel is not cut off.
        const QMarginsF margins = m_shadow.margins();
        return static_cast<int>(std::ceil(cardRect(width).height() + margins.top() + margins.bottom()));
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        const int width = static_cast<int>(std::ceil(DeskImagePage::kPreviewHeight));
        return {width, heightForWidth(width)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The height cap can leave the card narrower than the widget, so it is centred across; it
        // starts below the top margin, which the shadow needs.
        const QRectF card = cardRect(width()).translated((width() - cardRect(width()).width()) / 2,
                                                         m_shadow.margins().top());
        const QPainterPath shape = RoundedShape::rect(card, DeskImagePage::kPreviewRadius);
        if (m_image.isNull()) {
            painter.fillPath(shape, Palette::sand);
            return;
        }
        m_shadow.paint(painter, card);
        // The copy is made in device pixels to stay sharp on dense screens: a card 360 high at a
        // ratio of 2 needs 720 rows.
        const double ratio = devicePixelRatioF();
        const QSize pixels(static_cast<int>(std::lround(card.width() * ratio)),
                           static_cast<int>(std::lround(card.height() * ratio)));
        if (m_scaled.isNull() || m_scaled.size() != pixels) {
            // Scaled once per size: drawing a picture this large scaled on every paint is slow.
            m_scaled = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // With the ratio set, drawImage() shows the copy at the card's logical size; size()
            // still reports device pixels, so the comparison above keeps working.
            m_scaled.setDevicePixelRatio(ratio);
        }
        // The clip is set only after the shadow is painted, since the shadow lies outside the
        // card's shape and would be cut away.
        painter.setClipPath(shape);
        painter.drawImage(card.topLeft(), m_scaled);
    }

private:
    // The picture's rectangle for a width, at the origin.
    [[nodiscard]] QRectF cardRect(int width) const
    {
        // Fills the width left between the shadow margins, then caps the height and derives the
        // width back from it. With 300 of room, a square frame gives 300 by 300; a frame twice as
        // high as wide would want 600, is capped at 360 and becomes 180 wide. Too little width
        // gives an empty card, not a negative one.
        const QMarginsF margins = m_shadow.margins();
        const double roomWidth = std::max(0.0, width - margins.left() - margins.right());
        const double aspect = m_frame.height() / m_frame.width();
        const double height = std::min(DeskImagePage::kPreviewHeight, roomWidth * aspect);
        return {0, 0, height / aspect, height};
    }

    CardShadow m_shadow;
    QImage m_image;
    QImage m_scaled;
    // cardRect() divides by this frame's width and by its aspect, so it must have a real size
    // before the first setPicture(); the square ratio is also the page's initial one.
    QSizeF m_frame = DeskImage::frameSize(false);
};

// One of the two export buttons: a symbol and a one-line text on a rounded rectangle,
// sharing its row equally with the other.
class ExportButton final : public PressButton {
public:
    ExportButton(const QColor& foreground, const QColor& fill, FrameClock* frames, QWidget* parent)
        : PressButton(frames, parent), m_foreground(foreground), m_fill(fill)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(static_cast<int>(DeskImagePage::kButtonHeight));
    }

    // The title serves as both the painted text and the accessible name, so a screen reader hears
    // the change to a "done" face too. The symbol is kept by name and looked up when painting.
    void setFace(const QString& title, const QString& symbol)
    {
        setText(title);
        setAccessibleName(title);
        m_symbol = symbol;
        update();
    }
    [[nodiscard]] const QString& symbol() const { return m_symbol; }

    [[nodiscard]] QSize sizeHint() const override { return {120, static_cast<int>(DeskImagePage::kButtonHeight)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {60, static_cast<int>(DeskImagePage::kButtonHeight)}; }

protected:
    // Measures symbol and text at full size, finds the scale at which the text fits, applies that
    // scale to the symbol as well, then centres the two as one group.
    void paintLabel(QPainter& painter, const QRectF& bounds) override
    {
        QColor fill = m_fill;
        QColor foreground = m_foreground;
        // These alphas replace the colours' own instead of multiplying them; the member colours
        // stay untouched for when the button is enabled again.
        if (!isEnabled()) {
            fill.setAlphaF(0.5f);
            foreground.setAlphaF(0.6f);
        }
        painter.fillPath(RoundedShape::rect(bounds, DeskImagePage::kButtonRadius), fill);
        const QFont base = Fonts::rounded(DeskImagePage::kButtonFontSize, Fonts::Weight::heavy);
        const QString symbol(Symbols::glyph(m_symbol));
        const double symbolWidth = symbol.isNull() ? 0 : QFontMetricsF(Symbols::font(DeskImagePage::kButtonFontSize + 2)).horizontalAdvance(symbol);
        // For bounds 160 wide and a symbol of 20, the text gets 160 - 24 - 20 - 7 = 109. The
        // full-size symbol is subtracted, so when the scale shrinks it the group still fits.
        const double room = std::max(0.0, bounds.width() - 2 * kButtonPadding - symbolWidth - kButtonSymbolSpacing);
        const double scale = FittingText::scale(base, text(), room, DeskImagePage::kButtonMinimumScale);
        const QFont font = FittingText::fitted(base, text(), room, DeskImagePage::kButtonMinimumScale);
        const QFont symbolFont = Symbols::font((DeskImagePage::kButtonFontSize + 2) * scale);
        const double shownSymbol = QFontMetricsF(symbolFont).horizontalAdvance(symbol);
        // Text too wide even at the minimum scale is held to the room, which keeps the group
        // inside the padding.
        const double textWidth = std::min(room, QFontMetricsF(font).horizontalAdvance(text()));
        double x = bounds.center().x() - (shownSymbol + kButtonSymbolSpacing + textWidth) / 2;
        painter.setPen(foreground);
        painter.setFont(symbolFont);
        painter.drawText(QRectF(x, bounds.top(), shownSymbol, bounds.height()), Qt::AlignCenter, symbol);
        x += shownSymbol + kButtonSymbolSpacing;
        // paintLine() is given the unscaled base font and the same minimum scale as the
        // measurements above; the two must agree or the text would not match the width reserved
        // for it. The extra unit is slack over the measured width.
        FittingText::paintLine(painter, QRectF(x, bounds.top(), textWidth + 1, bounds.height()), text(), base,
                               foreground, DeskImagePage::kButtonMinimumScale);
        paintFocusRing(painter);
    }

private:
    QColor m_foreground;
    QColor m_fill;
    QString m_symbol;
};

} // namespace

// The default writer passes on the result of DeskImage::save(), where an empty optional means
// success. Nothing is rendered here; that waits for the first show.
DeskImagePage::DeskImagePage(const ViewServices& services, QWidget* parent)
    : QWidget(parent), m_services(services),
      m_writer([](const DeskImage& picture, const QString& path) { return picture.save(path); })
{
    setObjectName(QStringLiteral("deskImagePage"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);

    m_picker = new SegmentedPicker({localized("정사각형"), localized("배경화면")}, this);
    m_picker->setObjectName(QStringLiteral("ratio"));
    m_picker->setAccessibleName(localized("이미지 비율"));
    column->addWidget(m_picker);
    connect(m_picker, &SegmentedPicker::currentChanged, this, [this](int index) {
        // The ratio is stored before rendering because renderPostcard() does not set it, while
        // refresh() and picture() read the frame size and the file name from it.
        m_portrait = index == 1;
        renderPostcard(m_portrait);
    });

    // Kept in the header as a plain QWidget because the class is local to this source; refresh()
    // casts it back, so the object must stay a PostcardPreview. The two export buttons follow the
    // same rule.
    m_preview = new PostcardPreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    column->addWidget(m_preview);

    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("exportControls"));
    auto* row = new QHBoxLayout(m_controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kButtonSpacing);
    auto* save = new ExportButton(Palette::ink, Palette::sand, services.frames, m_controls);
    save->setObjectName(QStringLiteral("savePNG"));
    m_save = save;
    auto* share = new ExportButton(Qt::white, Palette::tangerine, services.frames, m_controls);
    share->setObjectName(QStringLiteral("exportImage"));
    m_share = share;
    row->addWidget(m_save, 1);
    row->addWidget(m_share, 1);
    connect(m_save, &QAbstractButton::clicked, this, &DeskImagePage::savePNG);
    connect(m_share, &QAbstractButton::clicked, this, &DeskImagePage::exportImage);
    column->addWidget(m_controls);

    m_failure = new QWidget(this);
    m_failure->setObjectName(QStringLiteral("renderFailure"));
    auto* failure = new QVBoxLayout(m_failure);
    failure->setContentsMargins(0, 0, 0, 0);
    failure->setSpacing(kSpacing);
    m_failureText = new WrappedLabel(localized("이미지를 준비하지 못했어요."),
                                     Type::label.font(), Palette::ink, m_failure);
    m_failureText->setAlignment(Qt::AlignHCenter);
    failure->addWidget(m_failureText);
    m_retry = new ActionButton(localized("다시 시도"), QStringLiteral("arrow.counterclockwise"), kRetryHeight, true,
                               services.frames, m_failure);
    m_retry->setObjectName(QStringLiteral("retry"));
    failure->addWidget(m_retry);
    connect(m_retry, &QAbstractButton::clicked, this, [this] { renderPostcard(m_portrait); });
    column->addWidget(m_failure);

    // With no render started yet, this hides the preview, the controls and the failure group
    // alike, and gives the buttons their first faces.
    refresh();
}

DeskImage DeskImagePage::picture() const
{
    // The desk's name is read at the time of the call, not at the time of the render, so a desk
    // renamed in between gives its new name to the file.
    return DeskImage::fileName(m_postcard, m_services.game->currentDesk().name, m_portrait);
}

void DeskImagePage::setWriter(std::function<std::optional<DeskImage::Failure>(const DeskImage&, const QString&)> writer)
{
    m_writer = std::move(writer);
}

void DeskImagePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not start a render; m_shown limits the automatic one to the first real
    // show.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    renderPostcard(m_portrait);
}

void DeskImagePage::renderPostcard(bool wallpaper)
{
    ++m_renders;
    // Raising the ticket makes any render, save or copy still under way stale, so its result will
    // be ignored when it arrives.
    const std::uint64_t ticket = ++m_ticket;
    // The export controls belong to the picture: a new one starts them afresh.
    closeDialog();
    // The busy flags must be cleared here: the stale saveEnded() and copyEnded() calls return
    // before they would reset them.
    m_saved = m_failed = m_copied = m_saving = m_copying = false;
    m_postcard = QImage();
    m_rendering = true;
    refresh();

    // Desk and time are copied on the main thread, so the worker never reaches into the game or
    // the clock while they may be changing.
    const Desk desk = m_services.game->currentDesk();
    const Date now = m_services.clock->now();
    // The worker only carries this pointer along; it is tested in the posted function, on the
    // thread where the page is destroyed, so the page cannot vanish between test and call.
    QPointer<DeskImagePage> page(this);
    // The postcard is drawn at several times the screen's pixels, on a worker that may
    // outlive the page: it reads art of its own, which goes with the finished picture, so
    // it shares nothing with the windows and their caches keep only what they show.
    const QString directory = m_services.art->sprites().directory();
    QThreadPool::globalInstance()->start([page, desk, wallpaper, now, ticket, directory] {
        ArtCaches art(directory);
        QImage image = DeskImage::render(desk, wallpaper, now, art);
        postToMainThread([page, ticket, image = std::move(image)] {
            if (page)
                page->postcardRendered(ticket, image);
        });
    });
}

void DeskImagePage::postcardRendered(std::uint64_t ticket, const QImage& image)
{
    // A later render (a change of ratio, a retry) replaces this one.
    if (ticket != m_ticket)
        return;
    // A null image means the render failed: with rendering over and no picture, refresh() shows
    // the retry group instead of the controls.
    m_rendering = false;
    m_postcard = image;
    refresh();
    emit postcardFinished();
}

void DeskImagePage::savePNG()
{
    if (m_postcard.isNull())
        return;
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    auto* dialog = new QFileDialog(this, localized("파일로 저장"));
    // The dialog deletes itself when closed, and m_dialog, being a QPointer, then turns null,
    // which lets the next click open a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog, !m_nativeDialog);
    dialog->setNameFilter(localized("PNG 이미지") + QStringLiteral(" (*.png)"));
    dialog->setDefaultSuffix(QStringLiteral("png"));
    // The pictures folder, or the home folder where there is none (never the folder the
    // program happened to be started from).
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    dialog->setDirectory(!pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
    // The name without its extension: the PNG filter's default suffix adds it.
    dialog->selectFile(picture().name);
    // The dialog belongs to the picture shown when it was opened; a file chosen after another
    // render has begun is ignored.
    const std::uint64_t ticket = m_ticket;
    connect(dialog, &QFileDialog::fileSelected, this, [this, ticket](const QString& chosen) {
        if (ticket != m_ticket || chosen.isEmpty())
            return;
        // A desk name with a dot ("v1.2") looks to the dialog as if it had a suffix
        // already, so the default one is not added; the file is a PNG all the same.
        QString path = chosen;
        // Case is ignored, so "desk.PNG" is kept as chosen, while "v1.2", whose suffix reads as
        // "2", gets the extension appended.
        if (QFileInfo(path).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) != 0)
            path += QString::fromLatin1(DeskImage::kExtension);
        saveTo(path);
    });
    m_dialog = dialog;
    // open() returns at once and leaves the event loop running; the choice arrives through
    // fileSelected above.
    dialog->open();
}

void DeskImagePage::closeDialog()
{
    if (m_dialog) {
        // The member is cleared before close(), so code that runs in response to closing already
        // sees no open dialog; the local pointer keeps the dialog reachable for the call.
        QFileDialog* dialog = m_dialog;
        m_dialog = nullptr;
        dialog->close();
    }
}

void DeskImagePage::saveTo(const QString& path)
{
    const DeskImage image = picture();
    if (image.image.isNull())
        return;
    m_saving = true;
    // A save takes the current ticket without raising it, so a save and a copy of the same picture
    // can overlap and both still count.
    const std::uint64_t ticket = m_ticket;
    QPointer<DeskImagePage> page(this);
    // Encoding a picture of millions of pixels and syncing it to disk takes a moment.
    QThreadPool::globalInstance()->start([page, ticket, image, path, writer = m_writer] {
        // The writer reports a failure, hence the negation. The worker holds its own copy, so a
        // later setWriter() does not affect a save under way.
        const bool succeeded = !writer(image, path);
        postToMainThread([page, ticket, succeeded] {
            if (page)
                page->saveEnded(ticket, succeeded);
        });
    });
}

void DeskImagePage::saveEnded(std::uint64_t ticket, bool succeeded)
{
    // A stale result leaves m_saving alone, as it may by now belong to a save of the newer
    // picture, and emits no saveFinished().
    if (ticket != m_ticket)
        return;
    m_saving = false;
    // Neither result clears the other flag: a failure after a success keeps "저장 완료".
    if (succeeded)
        m_saved = true;
    else
        showFailureAlert();
    refresh();
    emit saveFinished();
}

void DeskImagePage::showFailureAlert()
{
    // Set before looking for a host, so failed() is true even where no alert can be shown; without
    // one, it stays set until the next render clears it.
    m_failed = true;
    OverlayHost* host = OverlayHost::of(this);
    if (!host)
        return;
    QPointer<DeskImagePage> page(this);
    AlertSpec spec;
    spec.title = localized("그림을 저장하지 못했어요");
    spec.message = localized("저장 공간을 확인하거나 다른 폴더를 골라 주세요.");
    // The alert belongs to the overlay host and may outlast the page, so its button checks the
    // page before resetting the flag.
    spec.buttons.push_back(AlertButton{localized("확인"), AlertButton::Role::cancel, [page] {
                                           if (page)
                                               page->m_failed = false;
                                       }});
    host->showAlert(std::move(spec));
}

void DeskImagePage::exportImage()
{
    if (m_postcard.isNull())
        return;
    m_copying = true;
    const std::uint64_t ticket = m_ticket;
    const DeskImage image = picture();
    QPointer<DeskImagePage> page(this);
    QThreadPool::globalInstance()->start([page, ticket, image] {
        std::optional<QByteArray> png = image.exportPNG();
        // The image and its encoded bytes travel back together, because the clipboard may only be
        // used from the main thread.
        postToMainThread([page, ticket, picture = image.image, png = std::move(png)] {
            if (page)
                page->copyEnded(ticket, picture, png);
        });
    });
}

void DeskImagePage::copyEnded(std::uint64_t ticket, const QImage& image, const std::optional<QByteArray>& png)
{
    if (ticket != m_ticket)
        return;
    m_copying = false;
    // When encoding failed, the clipboard keeps its former contents and m_copied its former value,
    // so an earlier success stays on the button.
    if (png) {
        // PNG bytes for the applications that paste files' data, and the image itself for
        // those that ask Qt's clipboard for any image format.
        auto* data = new QMimeData();
        data->setData(QString::fromLatin1(kPNGMimeType), *png);
        data->setImageData(image);
        // The clipboard takes ownership of the data object, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        m_copied = true;
    }
    refresh();
    emit copyFinished();
}

void DeskImagePage::refresh()
{
    // Works purely from the flags and the stored picture, so it can be called after any change.
    // Rendering shows the preview with disabled controls, a picture enables them, and neither of
    // the two shows the failure group once a render has been tried.
    const bool hasPicture = !m_postcard.isNull();
    auto* preview = static_cast<PostcardPreview*>(m_preview);
    preview->setPicture(m_postcard, DeskImage::frameSize(m_portrait), hasPicture ? picture().name : QString());
    m_preview->setVisible(m_rendering || hasPicture);
    // While the picture is being made the controls hold their place, not yet usable.
    m_controls->setVisible(m_rendering || hasPicture);
    m_controls->setEnabled(hasPicture);
    // The count keeps the failure message away before the first render, when there is no picture
    // either.
    m_failure->setVisible(!m_rendering && !hasPicture && m_renders > 0);

    auto* save = static_cast<ExportButton*>(m_save);
    if (m_saved)
        save->setFace(localized("저장 완료"), QStringLiteral("checkmark.circle.fill"));
    else
        save->setFace(localized("파일로 저장"), QStringLiteral("folder.fill"));
    auto* share = static_cast<ExportButton*>(m_share);
    if (m_copied)
        share->setFace(localized("복사 완료"), QStringLiteral("checkmark.circle.fill"));
    else
        share->setFace(localized("이미지 복사"), QStringLiteral("doc.on.doc"));
}
