/*
 * Asks for the specialty of a cookbook in a modal dialog and hands the name back to the caller.
 * SpecialtyName runs the dialog and reads the answer once it has closed. Form_Load offers the
 * specialties already in use and puts a placeholder in the box, and acceptable() is the one test
 * that both the OK button and the Enter key must pass. While m_completing is set, changes made by
 * code do not run the box's handler.
 */
#include "frmSpecialtySelect.h"

#include "clsCookBook.h"
#include "platform/data/errorreport.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmSpecialtySelect::frmSpecialtySelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpecialtySelect"));
    setWindowTitle(QStringLiteral("Specialty"));

    Label1 = new QLabel(
        QStringLiteral(" Select or enter the name you would like to use for the Specialty of this Cookbook."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(QStringLiteral("Name:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboSpecialtyName = new QComboBox(this);
    cboSpecialtyName->setObjectName(QStringLiteral("cboSpecialtyName"));
    cboSpecialtyName->setEditable(true);
    cboSpecialtyName->setInsertPolicy(QComboBox::NoInsert);
    cboSpecialtyName->setCompleter(nullptr);  // COMBO_COMPLETE alone decides
    Label2->setBuddy(cboSpecialtyName);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // The dialog opens with the placeholder in the box, which is no answer, so OK waits for a
    // change that acceptable() passes.
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Enter is the combo box's own (released there); no button takes it.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) b->setAutoDefault(false);
    cmdOK->setDefault(true);

    auto* entry = new QHBoxLayout;
    entry->addWidget(Label2);
    entry->addWidget(cboSpecialtyName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(entry);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(380, 160);

    connect(cmdOK, &QPushButton::clicked, this, &frmSpecialtySelect::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpecialtySelect::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSpecialtySelect::cmdHelp_Click);
    connect(cboSpecialtyName, &QComboBox::editTextChanged, this, [this] {
        if (!m_completing) cboSpecialtyName_Change();
    });
    // Picking the entry already shown changes no text and sends only this signal, so both
    // connections are needed.
    connect(cboSpecialtyName, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!m_completing) cboSpecialtyName_Change();
    });
    cboSpecialtyName->lineEdit()->installEventFilter(this);

    modWindowEffects::InstallKeyboardHook();
    Form_Load();
}

frmSpecialtySelect::~frmSpecialtySelect() { modWindowEffects::RemoveKeyboardHook(); }

// The dialog lives on the stack, so it must not be given WA_DeleteOnClose. The answer is read
// before the dialog goes out of scope.
QString frmSpecialtySelect::SpecialtyName() {
    frmSpecialtySelect form(modMainWindow::Window());
    modWindowEffects::OpenForm(&form, modWindowEffects::FormShow::Modal);
    return form.Answer();
}

// A failed read is reported, and the dialog still opens so that a name can be typed.
void frmSpecialtySelect::Form_Load() {
    QStringList specialties;
    try {
        clsCookBook::ReadSpecialties(specialties);
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmSpecialtySelect.FormLoad"));
    }
    // Adding items to an empty combo box makes the first one current and changes its text. The
    // flag keeps that, and the placeholder set below, from running the handler.
    m_completing = true;
    cboSpecialtyName->addItems(specialties);
    cboSpecialtyName->setCurrentIndex(-1);
    cboSpecialtyName->setEditText(Placeholder);
    SelectAll::ReplaceOnTyping(cboSpecialtyName);
    m_completing = false;
}

// Blanks are trimmed for the test: three blanks count as empty and are refused, and so is the
// untouched placeholder, while " Italian " passes.
bool frmSpecialtySelect::acceptable() const {
    const QString text = vb::Trim(cboSpecialtyName->currentText());
    return !text.isEmpty() && text != Placeholder;
}

// OK is judged last, on the completed text. The change that completion makes is ignored by the
// connections, so testing before it would leave the button set for the older text.
void frmSpecialtySelect::cboSpecialtyName_Change() {
    const QString text = cboSpecialtyName->currentText();
    if (modGlobals::Registry().ComboAutoComplete() && !text.isEmpty()) {
        m_completing = true;
        bool closeList = false;
        modWindowEffects::AutoCompleteCombo(cboSpecialtyName, closeList);
        m_completing = false;
    }
    cmdOK->setEnabled(acceptable());
}

bool frmSpecialtySelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboSpecialtyName->lineEdit()) {
        if (event->type() == QEvent::FocusIn) {
            // The delay of 0 lets the click that gave the focus place its caret first; selecting
            // at once would be undone by it.
            QTimer::singleShot(0, cboSpecialtyName->lineEdit(), &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter takes only what OK would: no blanks, no placeholder.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && acceptable()) {
                cmdOK_Click();
                // The key has done its work by closing the dialog, so it is not passed on.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The answer is stored before closing because SpecialtyName reads it as soon as the dialog has
// closed.
void frmSpecialtySelect::cmdOK_Click() {
    m_answer = cboSpecialtyName->currentText();
    modWindowEffects::CloseForm(this);
}

// An empty answer stands for Cancel. It cannot be mistaken for OK, since acceptable() refuses an
// empty text.
void frmSpecialtySelect::cmdCancel_Click() {
    m_answer.clear();
    modWindowEffects::CloseForm(this);
}

void frmSpecialtySelect::cmdHelp_Click() { modHelp::ShowHelpTopic(0, this); }
