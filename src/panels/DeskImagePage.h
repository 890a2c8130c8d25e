#pragma once

#include "kit/TypeScale.h"
#include "panels/ViewServices.h"
#include "scene/DeskImage.h"

#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class ActionButton;
class PressButton;

class SegmentedPicker;
class WrappedLabel;

// The desk image page: the square or wallpaper picture of the desk, saved as PNG or copied.
// The picture is rendered on a worker thread, so the sheet opens at once and the preview
// fills in when the picture is ready; a result that arrives after the page went away, or
// after the ratio changed again, is dropped.
class DeskImagePage final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPreviewHeight = 360;
    static constexpr double kPreviewRadius = 20;
    static constexpr double kPreviewShadowOpacity = 0.14;
    static constexpr double kPreviewShadowRadius = 7;
    static constexpr double kPreviewShadowDrop = 5;
    static constexpr double kButtonHeight = 55;
    static constexpr double kButtonRadius = 17;
    static constexpr double kButtonFontSize = Type::label.size;
    static constexpr double kButtonMinimumScale = 0.78;
    static constexpr int kButtonSpacing = 10;
    static constexpr int kSpacing = 15;
    // The clipboard's format for the picture.
    static constexpr const char* kPNGMimeType = "image/png";

    explicit DeskImagePage(const ViewServices& services, QWidget* parent = nullptr);

    // False for the square picture, true for the wallpaper.
    [[nodiscard]] bool portrait() const { return m_portrait; }
    // The last rendered picture; null while rendering and when rendering failed.
    [[nodiscard]] const QImage& postcard() const { return m_postcard; }
    // The picture with its file name; its image is null while there is no postcard.
    [[nodiscard]] DeskImage picture() const;
    [[nodiscard]] bool isRendering() const { return m_rendering; }
    // How many renders were started since the page was made.
    [[nodiscard]] int renderCount() const { return m_renders; }

    // Renders the current desk in the ratio (true = wallpaper) off the main thread and
    // shows it when ready; the export controls start afresh.
    void renderPostcard(bool wallpaper);

    // The export controls' view state; a change of ratio clears all of it.
    [[nodiscard]] bool saved() const { return m_saved; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool copied() const { return m_copied; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool isCopying() const { return m_copying; }

    // The save button: opens the save dialog for the picture (or raises the open one).
    void savePNG();
    // The save dialog while it is open, else null.
    [[nodiscard]] QFileDialog* saveDialog() const { return m_dialog; }
    // Whether the save dialog may be the desktop's own; tests use Qt's widget dialog.
    void setUsesNativeDialog(bool native) { m_nativeDialog = native; }
    // Writes the picture as PNG to the path off the main thread; saved() or failed() follows.
    void saveTo(const QString& path);
    // The share button: puts the picture on the clipboard as PNG data.
    void exportImage();

    // The writer saves go through; tests pass one that fails.
    void setWriter(std::function<std::optional<DeskImage::Failure>(const DeskImage&, const QString&)> writer);

signals:
    // A render finished, with a picture or without.
    void postcardFinished();
    // A save finished, well or not.
    void saveFinished();
    // The picture reached the clipboard, or could not be encoded.
    void copyFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void postcardRendered(std::uint64_t ticket, const QImage& image);
    void saveEnded(std::uint64_t ticket, bool succeeded);
    void copyEnded(std::uint64_t ticket, const QImage& image, const std::optional<QByteArray>& png);
    void showFailureAlert();
    void closeDialog();
    void refresh();

    ViewServices m_services;
    SegmentedPicker* m_picker;
    QWidget* m_preview;
    QWidget* m_controls;
    PressButton* m_save;
    PressButton* m_share;
    QWidget* m_failure;
    WrappedLabel* m_failureText;
    ActionButton* m_retry;
    QPointer<QFileDialog> m_dialog;
    std::function<std::optional<DeskImage::Failure>(const DeskImage&, const QString&)> m_writer;

    bool m_portrait = false;
    QImage m_postcard;
    bool m_rendering = false;
    bool m_shown = false;
    int m_renders = 0;
    // Every render, save and copy takes a ticket; the export controls' results count only
    // while the ticket is still that of the current picture.
    std::uint64_t m_ticket = 0;
    bool m_saved = false;
    bool m_failed = false;
    bool m_copied = false;
    bool m_saving = false;
    bool m_copying = false;
    bool m_nativeDialog = true;
};
