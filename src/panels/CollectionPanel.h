#pragma once

#include "desk/Desk.h"
#include "panels/ViewServices.h"

#include <QImage>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class ActionButton;
class Alert;
class DeskRow;
class PressButton;
class QVBoxLayout;

// The desk collection: every desk with its thumbnail; create, rename, delete and switch.
// Its alerts show on the window's overlay host; the view state (which alert is open, the
// name being typed, the desk awaiting deletion) starts afresh with every page.
class CollectionPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpacing = 15;
    static constexpr int kRenameHeight = 38;

    explicit CollectionPanel(const ViewServices& services, QWidget* parent = nullptr);

    [[nodiscard]] bool editingName() const { return m_editingName; }
    [[nodiscard]] bool creating() const { return m_creating; }
    [[nodiscard]] const QString& newName() const { return m_newName; }
    [[nodiscard]] const std::optional<Desk>& deleting() const { return m_deleting; }

    // The rename button: the rename alert with the current desk's name.
    void beginRename();
    // The create button: the create alert with an empty field.
    void beginCreate();
    // A row's delete button: the delete alert for that desk.
    void askDelete(const Desk& desk);
    // A row's button: the desk becomes current and the sheet closes.
    void select(const Desk& desk);
    // The create alert's "만들기": a new desk named by newName, then the sheet closes.
    void create();
    // The rename alert's "저장": the current desk takes newName; the sheet stays.
    void rename();

    // The rows, in the shelf's order.
    [[nodiscard]] const std::vector<DeskRow*>& rows() const { return m_rows; }
    // How many thumbnails have been drawn so far.
    [[nodiscard]] int thumbnailRenders() const { return m_renders; }

private:
    struct Thumbnail {
        Desk desk;
        double ratio = 0;
        QImage image;
    };

    void refresh();
    // The desk's still picture on its sky, drawn again only when the desk changed.
    QImage thumbnail(const Desk& desk);
    // Shows an alert with a name field bound to newName.
    Alert* showNameAlert(const QString& title, const QString& message, const QString& confirm,
                         void (CollectionPanel::*action)(), bool* flag);

    ViewServices m_services;
    bool m_editingName = false;
    bool m_creating = false;
    QString m_newName;
    std::optional<Desk> m_deleting;

    QVBoxLayout* m_column = nullptr;
    PressButton* m_rename = nullptr;
    ActionButton* m_create = nullptr;
    std::vector<DeskRow*> m_rows;
    std::map<QUuid, Thumbnail> m_thumbnails;
    int m_renders = 0;
};
