/*
 * Builds one modeless window that lists the kinds of data offered for export. Instance creates it
 * on demand, LoadTables fills or updates the rows and then brings the window up, and both buttons
 * go to CloseForm. The rows live only in the list widget, so they go when the window is destroyed
 * and a new window starts empty.
 */
#include "frmExportSelection.h"

#include "core/modMainWindow.h"
#include "platform/views/imagelist.h"
#include "platform/views/keyedlist.h"
#include "ui/modWindowEffects.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kListWidth = 420;
}

frmExportSelection* frmExportSelection::Instance() {
    // QPointer turns null by itself when the window is destroyed. As the window deletes itself on
    // close, a plain static pointer would be left dangling, while this one makes the next call
    // build a new window.
    static QPointer<frmExportSelection> window;
    if (!window) window = new frmExportSelection(modMainWindow::Window());
    return window;
}

frmExportSelection::frmExportSelection(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmExportSelection"));
    setWindowTitle(QStringLiteral("Select Data to Export"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 320);

    lblInstructions = new QLabel(QStringLiteral(" Below is a listing of all of the Tables in the database that you can "
                                                "export. Please check of the one that you would like to export."),
                                 this);
    lblInstructions->setWordWrap(true);
    ilIcons = new ImageList(this);
    ilIcons->Add(QStringLiteral("Icon"), style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    lvTables = new KeyedList(this);
    lvTables->setObjectName(QStringLiteral("lvTables"));
    lvTables->SetIcons(ilIcons);
    lvTables->SetSmallIcons(ilIcons);
    // The multiplication comes first because 30 / 100 alone is 0 in integers. The widths come to
    // 126 and 285, 411 of the 420.
    lvTables->ColumnHeaders().Add(QStringLiteral("Table"), kListWidth * 30 / 100);
    lvTables->ColumnHeaders().Add(QStringLiteral("Description"), kListWidth * 68 / 100);
    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), picButtons);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), picButtons);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout(picButtons);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(lvTables, 1);
    layout->addWidget(picButtons);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmExportSelection::LoadTables(const QString& tableName, const QString& description) {
    auto add = [this](const QString& key, const QString& text, const QString& sub) {
        // A key already listed names its row; the row is not added twice.
        ListItem* row = lvTables->ListItems().TryItem(key);
        if (!row) row = lvTables->ListItems().Add(key, text, QStringLiteral("Icon"), QStringLiteral("Icon"));
        // Runs for found rows too, so a later call with the same key replaces the name and
        // description shown.
        row->SetText(text);
        row->SetSubItem(1, sub);
    };
    if (!tableName.isEmpty()) {
        add(QStringLiteral("Table"), tableName, description);
    } else {
        add(QStringLiteral("Recipe"), QStringLiteral("Recipes"), QStringLiteral("All of the Recipes"));
        add(QStringLiteral("Coupon"), QStringLiteral("Coupons"), QStringLiteral("All of the Coupons"));
    }
    // A window already on screen only gets its rows changed and is not opened a second time.
    if (!isVisible()) modWindowEffects::OpenForm(this, modWindowEffects::FormShow::Modeless, modMainWindow::Window());
}

// Nothing defines what exporting a table means yet: OK closes as Cancel does.
void frmExportSelection::cmdOK_Click() { modWindowEffects::CloseForm(this); }

void frmExportSelection::cmdCancel_Click() { modWindowEffects::CloseForm(this); }
