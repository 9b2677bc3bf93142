/*
 * Asks the user for a store and acts on the answer. GetStoreName builds a picker, gives it a mode,
 * runs it modally and reads the chosen name once it has closed. Each edit of the store box decides
 * whether Select is enabled, and Select then branches on the mode: it starts the work itself or
 * leaves the name in m_selected for the caller. An empty m_selected therefore means that there is
 * nothing for the caller to act on.
 */
#include "frmSelectStore.h"

#include "catalog/clsStore.h"
#include "catalog/frmStoreIsleSetup.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "reports/dePantrova.h"
#include "catalog/rptStoreIsleListing.h"
#include "platform/data/errorreport.h"
#include "platform/input/selectall.h"
#include "platform/base/vb.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {
const QString Placeholder = QStringLiteral("<Select Store>");

// The name the box holds; the placeholder and blanks are none.
QString typedName(const QString& text) {
    // Trimming serves only the test for blanks; a name is returned as typed, so " Corner Shop"
    // keeps its leading blank.
    return vb::Trim(text).isEmpty() || text == Placeholder ? QString() : text;
}
}  // namespace

frmSelectStore::frmSelectStore(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectStore"));
    setWindowTitle(QStringLiteral("Select Store"));

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lblInstructions->setMinimumHeight(36);
    Label2 = new QLabel(QStringLiteral("Store Name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboStoreName = new QComboBox(this);
    cboStoreName->setObjectName(QStringLiteral("cboStoreName"));
    cboStoreName->setEditable(true);
    cboStoreName->setInsertPolicy(QComboBox::NoInsert);
    // The built-in completer is off because cboStoreName_Change completes the text through
    // AutoCompleteCombo; two completers would both edit the same text.
    cboStoreName->setCompleter(nullptr);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdSelect->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addWidget(Label2);
    layout->addWidget(cboStoreName);
    layout->addLayout(buttons);
    resize(360, 150);

    LoadStoreNames();
    // Filling an empty combo box makes its first entry the text, so the placeholder has to be set
    // after the names are loaded. The signals are connected later still, so neither step runs
    // cboStoreName_Change, and Select keeps its disabled start.
    cboStoreName->setEditText(Placeholder);
    SelectAll::ReplaceOnTyping(cboStoreName);

    connect(cboStoreName, &QComboBox::editTextChanged, this, &frmSelectStore::cboStoreName_Change);
    connect(cmdSelect, &QPushButton::clicked, this, &frmSelectStore::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectStore::cmdCancel_Click);
    // Getting the focus selects the whole text.
    SelectAll::OnFocus(cboStoreName);
    modWindowEffects::InstallKeyboardHook();
}

frmSelectStore::~frmSelectStore() { modWindowEffects::RemoveKeyboardHook(); }

void frmSelectStore::LoadStoreNames() {
    // The cast gives null when no QApplication is running, and the cursor calls are then left out.
    const bool screen = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (screen) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    try {
        cboStoreName->addItems(clsStore::StoreNames());
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmStoreSelect.LoadStoreNames"));
    }
    // Placed after the catch so that the wait cursor also goes away when reading the names has
    // failed. The box then has no entries, but a name can still be typed.
    if (screen) QApplication::restoreOverrideCursor();
}

void frmSelectStore::SetMode(int mode) {
    m_mode = mode;
    switch (mode) {
    case 1: lblInstructions->setText(QStringLiteral("Select the store that you wish to use for the setup.")); break;
    case 2: lblInstructions->setText(QStringLiteral("Select the Store that you wish to print a layout for.")); break;
    case 3:
        lblInstructions->setText(
            QStringLiteral("Select the Store that you wish to have the current Shopping List arranged for."));
        break;
    case 4: lblInstructions->setText(QStringLiteral("Select the Store whose Map you wish to export to a file.")); break;
    case 5:
        lblInstructions->setText(QStringLiteral("Select the Store you would like to assign to the selected List Item"));
        break;
    default: lblInstructions->clear(); break;
    }
}

// The unique_ptr keeps the picker alive after its window closes, which is what lets SelectedStore
// be read on the last line.
QString frmSelectStore::GetStoreName(int mode) {
    std::unique_ptr<frmSelectStore> picker(new frmSelectStore(modMainWindow::Window()));
    picker->SetMode(mode);
    modWindowEffects::OpenForm(picker.get(), modWindowEffects::FormShow::Modal, modMainWindow::Window());
    return picker->SelectedStore();
}

// AutoCompleteCombo can change the text and so raise this signal again; m_completing makes that
// inner call return at once. The text is read afresh afterwards, so the button follows the
// completed name.
void frmSelectStore::cboStoreName_Change() {
    if (m_completing) return;
    const QString text = cboStoreName->currentText();
    if (!text.isEmpty() && modGlobals::Registry().ComboAutoComplete()) {
        m_completing = true;
        bool closeFirst = false;
        modWindowEffects::AutoCompleteCombo(cboStoreName, closeFirst);
        m_completing = false;
    }
    // No mode may run with an empty name: Select follows the box both ways.
    cmdSelect->setEnabled(!typedName(cboStoreName->currentText()).isEmpty());
}

void frmSelectStore::cmdSelect_Click() {
    const QString name = typedName(cboStoreName->currentText());
    if (name.isEmpty()) return;
    switch (m_mode) {
    case 1:
        frmStoreIsleSetup::LoadStore(name);
        close();
        break;
    case 2: {
        try {
            // The listing's data is prepared while the picker is still showing: a failure is
            // reported and the user can choose another store.
            dePantrova::Instance().cmStoreIsles_Grouping(name);
        } catch (const std::exception& e) {
            ErrorReport::Show(e, QStringLiteral("frmStoreSelect.cmdSelect_Click"));
            return;
        }
        hide();
        auto* report = new rptStoreIsleListing();
        report->Show(modMainWindow::Window());
        close();
        break;
    }
    case 3:
        m_selected = name;
        close();
        break;
    case 4:
    case 5:
        m_selected = name;
        modWindowEffects::CloseForm(this);
        break;
    default: break;
    }
}

void frmSelectStore::cmdCancel_Click() {
    // The caller reads m_selected however the picker was closed, so Cancel empties it.
    m_selected.clear();
    modWindowEffects::CloseForm(this);
}
