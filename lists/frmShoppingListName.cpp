/*
 * Asks for a name and an optional date for the list being edited. GetListName builds the dialog,
 * fills in the saved names and shows it modally. The OK button stays off until a free day is
 * clicked with a name in the field, or the no-date box is ticked. Text changes run through
 * cboListName_Change, which caps the length and completes the name. The result is not returned: OK
 * and Cancel write it into the frmShoppingList instance before the dialog closes.
 */
#include "frmShoppingListName.h"
#include "core/modVerify.h"

#include "clsShopList.h"
#include "frmShoppingList.h"
#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "platform/input/daypick.h"
#include "platform/data/errorreport.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

// Compared literally in mvListDate_DateClick and cmdOK_Click to tell that no name was given yet.
// At 18 characters it stays under MaxNameLength; a longer text would be cut by cboListName_Change
// and no longer match.
const char* const frmShoppingListName::Placeholder = " - Select A List -";

frmShoppingListName::frmShoppingListName(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShoppingListName"));
    setWindowTitle(QStringLiteral("Select A List Name"));
    // The dialog frees itself once closed, so nothing may keep a pointer to it past that.
    setAttribute(Qt::WA_DeleteOnClose);

    Label3 = new QLabel(QStringLiteral(" Enter the name you wish to save this List as and you can optionally select a "
                                       "date for this list to be used."),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("List Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboListName = new QComboBox(this);
    cboListName->setObjectName(QStringLiteral("cboListName"));
    cboListName->setEditable(true);
    // Enter in the field must not add the typed text to the drop-down, which holds saved names
    // only.
    cboListName->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo brings Qt's own completer; it is removed so that it does not compete with
    // AutoCompleteCombo.
    cboListName->setCompleter(nullptr);
    cboListName->setToolTip(QStringLiteral("Click to select a list, or enter a new one."));
    Label2 = new QLabel(QStringLiteral("Planned Date:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    mvListDate = new QCalendarWidget(this);
    mvListDate->setObjectName(QStringLiteral("mvListDate"));
    mvListDate->setToolTip(QStringLiteral("Click to select a date for the list."));
    mvListDate->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    lblListDate = new QLabel(this);
    lblListDate->setObjectName(QStringLiteral("lblListDate"));
    chkNoListDate = new QCheckBox(QStringLiteral("There is no set date to be used for this list."), this);
    chkNoListDate->setObjectName(QStringLiteral("chkNoListDate"));
    auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default, so a focused one would take over Enter. Switched
        // off, Enter is left to cmdOK, the default button.
        b->setAutoDefault(false);
        b->setToolTip(tip);
        return b;
    };
    cmdOK = button("cmdOK", QStringLiteral("&OK"), QStringLiteral("Click to accept the list information"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"), QStringLiteral("Click to cancel."));
    cmdHelp = button("cmdHelp", QStringLiteral("&Help"), QString());
    cmdOK->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cboListName, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignTop);
    grid->addWidget(mvListDate, 1, 1);
    grid->addWidget(lblListDate, 2, 1);
    grid->addWidget(chkNoListDate, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(cboListName, &QComboBox::editTextChanged, this, [this](const QString& text) { cboListName_Change(text); });
    // Picking the entry whose text already stands in the field changes no text and so raises no
    // editTextChanged; this signal covers that case.
    connect(cboListName, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!m_autoCompleting) cboListName_Change(cboListName->currentText());
    });
    // clicked, unlike toggled, reports only the user's clicks, not a setChecked made in code.
    connect(chkNoListDate, &QCheckBox::clicked, this, [this] { chkNoListDate_Click(); });
    DayPick::Connect(mvListDate, this, [this](const QDate& day) { mvListDate_DateClick(day); });
    connect(mvListDate, &QCalendarWidget::currentPageChanged, this, [this] { MarkListDates(); });
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(0, this); });

    // The calendar opens on the editor's date, else on today.
    QDate start = QDate::currentDate();
    if (frmShoppingList* editor = frmShoppingList::Existing()) {
        const QDate listDate = vb::ParseDate(editor->CurrentListDate());
        if (listDate.isValid()) start = listDate;
    }
    mvListDate->setSelectedDate(start);
    mvListDate->setCurrentPage(start.year(), start.month());
    // Called directly because currentPageChanged stays silent when the start date lies in the
    // month already shown. Marking the same page twice does no harm: the days are kept in a set.
    MarkListDates();
    // This text passes through cboListName_Change too, at a time when LoadListNames has not yet
    // added any names.
    cboListName->setEditText(QString::fromLatin1(Placeholder));
    SelectAll::ReplaceOnTyping(cboListName);
}

// When the names cannot be read, the dialog is deleted unshown and the editor's name and date stay
// as they were.
void frmShoppingListName::GetListName(bool /*recurring*/) {
    auto* dialog = new frmShoppingListName(modMainWindow::Window());
    if (!dialog->LoadListNames()) {
        delete dialog;
        return;
    }
    modWindowEffects::OpenForm(dialog, modWindowEffects::FormShow::Modal, modMainWindow::Window());
}

// Adding items to an empty editable combo selects the first one and overwrites the field, so the
// shown text is saved and put back. The blocker keeps cboListName_Change from running on these
// changes.
bool frmShoppingListName::LoadListNames() {
    try {
        const QSignalBlocker block(cboListName);
        const QString shown = cboListName->currentText();
        cboListName->addItems(clsShopList::ListNames());
        cboListName->setEditText(shown);
        return true;
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
        return false;
    }
}

// Reads the saved dates anew for each page. For March 2024 the range runs from 23 February to 15
// April; dates outside it or unreadable ones are skipped. A failed read is reported and leaves the
// days marked so far.
void frmShoppingListName::MarkListDates() {
    const int year = mvListDate->yearShown();
    const int month = mvListDate->monthShown();
    // Every day the page shows, the neighbouring months' days included.
    const QDate first = QDate(year, month, 1).addDays(-7);
    const QDate last = QDate(year, month, 1).addMonths(1).addDays(14);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    try {
        for (const QString& text : clsShopList::DistinctDates()) {
            const QDate day = vb::ParseDate(text);
            if (!day.isValid() || day < first || day > last) continue;
            // The set and the bold format go together: mvListDate_DateClick refuses exactly the
            // days in this set. It only grows while the dialog lives.
            m_boldDays.insert(day);
            mvListDate->setDateTextFormat(day, bold);
        }
    } catch (const std::exception& e) {
        ErrorReport::ShowShort(e);
    }
}

// Over 30 characters, the text is cut and setText brings this method in again with the short text,
// so the outer call just returns. setText moves the cursor to the end, hence the restore: position
// 5 stays 5, 31 becomes 30.
void frmShoppingListName::cboListName_Change(const QString& text) {
    if (text.size() > MaxNameLength) {
        QLineEdit* edit = cboListName->lineEdit();
        const int cursor = std::min<int>(edit->cursorPosition(), MaxNameLength);
        edit->setText(text.left(MaxNameLength));
        edit->setCursorPosition(cursor);
        return;
    }
    if (text.isEmpty() || !modGlobals::Registry().ComboAutoComplete() || m_autoCompleting) return;
    // Text that the completion puts into the combo comes back here through the signals; the flag
    // stops it from completing again.
    m_autoCompleting = true;
    bool closeFirst = false;
    modWindowEffects::AutoCompleteCombo(cboListName, closeFirst);
    m_autoCompleting = false;
}

// Ticking allows OK without a day. Unticking forgets the accepted day as well, so a day has to be
// clicked again before OK comes back on.
void frmShoppingListName::chkNoListDate_Click() {
    const bool none = chkNoListDate->isChecked();
    mvListDate->setEnabled(!none);
    cmdOK->setEnabled(none);
    lblListDate->setText(none ? QStringLiteral("None.") : QString());
    if (!none) m_acceptedDay = QDate();
}

// A click counts only on a day without a list and after a name is entered. Otherwise the label and
// m_acceptedDay keep the last accepted day.
void frmShoppingListName::mvListDate_DateClick(const QDate& day) {
    if (m_boldDays.contains(day)) {
        MsgBox(QStringLiteral("There already is a list scheduled for ") + vb::ShortDate(day) + QStringLiteral(" ."),
               vbExclamation + vbOKOnly, QStringLiteral("Date Used"));
        return;
    }
    const QString name = cboListName->currentText();
    if (modVerify::TypedName(name).isEmpty() || name == QLatin1String(Placeholder)) return;
    m_acceptedDay = day;
    cmdOK->setEnabled(true);
    cmdOK->setFocus();
    // The C locale gives English names whatever the system's language, as in "Friday, Mar 1,
    // 2024".
    lblListDate->setText(QLocale::c().toString(day, QStringLiteral("dddd, MMM d, yyyy")));
}

// The name is checked again because it can be edited after OK came on, and ticking the no-date box
// never checked it. Without a usable name the dialog stays open. Declining the question closes it
// and leaves the editor's name and date alone.
void frmShoppingListName::cmdOK_Click() {
    if (cboListName->currentText() == QLatin1String(Placeholder)) return;
    const QString name = modVerify::TypedName(cboListName->currentText());
    if (name.isEmpty()) return;
    clsShopList list;
    const bool exists = list.Exists(name);
    // An over-write is only agreed to here: the editor's save replaces the stored rows in its
    // own transaction, so a save stopped later loses nothing.
    modGlobals::MsgResult =
        exists ? MsgBox(QStringLiteral("This List already exists, Over-Write that list?"), vbOKCancel + vbQuestion,
                        QStringLiteral("Over-Write"))
               : MsgBox(QStringLiteral("This list does not exist, do you want to create a new list?"),
                        vbOKCancel + vbQuestion, QStringLiteral("Create new list."));
    if (modGlobals::MsgResult == vbOK) {
        hide();
        // With OK enabled, m_acceptedDay can be invalid only while the no-date box is ticked, and
        // then "None" is stored instead of either day.
        const QDate day = m_acceptedDay.isValid() ? m_acceptedDay : mvListDate->selectedDate();
        frmShoppingList::Instance()->NameList(name);
        frmShoppingList::Instance()->setCurrentListDate(chkNoListDate->isChecked() ? QStringLiteral("None")
                                                                                   : vb::ShortDate(day));
    }
    closeDialog();
}

// Empties both values, so a cancelled dialog differs from a list without a date, whose date reads
// "None".
void frmShoppingListName::cmdCancel_Click() {
    frmShoppingList::Instance()->NameList(QString());
    frmShoppingList::Instance()->setCurrentListDate(QString());
    closeDialog();
}

void frmShoppingListName::closeDialog() { modWindowEffects::CloseForm(this); }
