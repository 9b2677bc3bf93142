/*
 * A window that converts a quantity between two units picked from lists filled by the conversion
 * chart. EnableCalculate keeps the Calculate button off until both units are chosen and the
 * quantity is numeric. When the quantity box loses focus, a fraction in it is rewritten as a
 * decimal, and the typed form is remembered so that cmdCalculate_Click can still work with the
 * exact value. The answer comes up in a message box, or an offer to add the constant when the
 * chart gives no usable factor.
 */
#include "nutrition/frmConvertMeasures.h"

#include "core/ListQuantity.h"
#include "core/clsRegistry.h"
#include "core/modConvert.h"
#include "core/modGlobals.h"
#include "nutrition/frmConversions.h"
#include "nutrition/modConversionChart.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/input/selectall.h"
#include "ui/modHelp.h"
#include "ui/modWindowEffects.h"
#include "core/modMainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
// Both the prompt of an untouched unit box and the mark EnableCalculate tests for. The two uses
// must share one text, or an unchosen unit would pass as a unit name.
const QString Select = QStringLiteral("<Select>");
}

// Creates the controls, fills the lists and writes the prompts before a box is connected, so this
// setup does not run Unit_Change on a half-built window. Calculate starts disabled and stays so as
// long as either box has only shown the prompt.
frmConvertMeasures::frmConvertMeasures(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmConvertMeasures"));
    setWindowTitle(QStringLiteral("Measurement Conversion"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* intro = new QLabel(QStringLiteral("Select the required conversion measurement units and enter the quantity you "
                                            "wish to convert and click \"Calculate\". If the need conversion constant "
                                            "does not exist you will be able to add it."),
                             this);
    intro->setWordWrap(true);
    auto unitBox = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setEditable(true);
        // A name may be typed, but pressing Enter must not add it to the list, which holds the
        // chart's measures only.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);  // COMBO_COMPLETE alone decides
        return box;
    };
    cboFromUnit = unitBox("cboFromUnit");
    cboToUnit = unitBox("cboToUnit");
    txtQuantity = new QLineEdit(QStringLiteral("0"), this);
    SelectAll::ReplaceOnTyping(txtQuantity);
    txtQuantity->setObjectName(QStringLiteral("txtQuantity"));
    UpDown1Up = new QToolButton(this);
    UpDown1Up->setObjectName(QStringLiteral("UpDown1Up"));
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down = new QToolButton(this);
    UpDown1Down->setObjectName(QStringLiteral("UpDown1Down"));
    UpDown1Down->setArrowType(Qt::DownArrow);
    cmdCalculate = new QPushButton(QStringLiteral("Ca&lculate"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdCalculate->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(UpDown1Up);
    arrows->addWidget(UpDown1Down);
    auto* grid = new QGridLayout(this);
    grid->addWidget(intro, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Convert From:"), this), 1, 0);
    grid->addWidget(cboFromUnit, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:"), this), 2, 0);
    grid->addWidget(cboToUnit, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Conversion Quantity:"), this), 3, 0);
    grid->addWidget(txtQuantity, 3, 1);
    grid->addLayout(arrows, 3, 2, Qt::AlignLeft);
    grid->addWidget(cmdCalculate, 1, 3);
    grid->addWidget(cmdCancel, 2, 3);
    grid->addWidget(cmdHelp, 3, 3);
    grid->setColumnStretch(1, 1);
    resize(460, 190);

    for (const QString& measure : modConversionChart::Measures()) {
        cboFromUnit->addItem(measure);
        cboToUnit->addItem(measure);
    }
    for (QComboBox* box : {cboFromUnit, cboToUnit}) {
        // The first item added to a combo box becomes its current one, so the choice is cleared
        // before the prompt is written.
        box->setCurrentIndex(-1);
        box->setEditText(Select);
        SelectAll::ReplaceOnTyping(box);
        connect(box, &QComboBox::editTextChanged, this, [this, box] { Unit_Change(box); });
        // Picking the entry the box already shows changes no text, so this signal covers that
        // case. m_completing keeps out one raised while AutoCompleteCombo is at work on the box.
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, box](int) {
            if (!m_completing) Unit_Change(box);
        });
        box->lineEdit()->installEventFilter(this);
    }
    txtQuantity->installEventFilter(this);
    connect(cmdCalculate, &QPushButton::clicked, this, &frmConvertMeasures::cmdCalculate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
    // Esc presses Cancel.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, cmdCancel, &QPushButton::click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { modHelp::ShowHelpTopic(1133, this); });
    connect(UpDown1Up, &QToolButton::clicked, this, &frmConvertMeasures::UpDown1_UpClick);
    connect(UpDown1Down, &QToolButton::clicked, this, &frmConvertMeasures::UpDown1_DownClick);
}

// Runs on a change of text and on a pick from the list. Where the registry setting asks for it,
// the entry is completed first, so that EnableCalculate then reads the completed name.
void frmConvertMeasures::Unit_Change(QComboBox* box) {
    if (box->currentText().isEmpty()) return;
    if (modGlobals::Registry().ComboAutoComplete()) {
        m_completing = true;
        bool closeListFirst = false;
        modWindowEffects::AutoCompleteCombo(box, closeListFirst);
        m_completing = false;
    }
    EnableCalculate();
}

// While either box shows the prompt the button is left as it is. The chart is not consulted here:
// a pair of units without a factor still enables the button, and cmdCalculate_Click deals with it.
void frmConvertMeasures::EnableCalculate() {
    const QString from = cboFromUnit->currentText();
    const QString to = cboToUnit->currentText();
    if (from == Select || to == Select) return;
    const QString quantity = txtQuantity->text();
    cmdCalculate->setEnabled(!quantity.isEmpty() && !from.isEmpty() && !to.isEmpty() && vb::IsNumeric(quantity));
}

// Drops the zero before the decimal point and puts a blank where a minus sign would stand: 1/4
// becomes 0.25, then ".25", then " .25", while a value of -0.25 becomes "-.25" without a blank.
QString frmConvertMeasures::FractionRewrite(const QString& text) {
    if (!text.contains(QLatin1Char('/'))) return text;
    const double value = modConvert::FractionToDecimal(text).ToDouble();
    QString s = vb::Str(value);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return value >= 0 ? QLatin1Char(' ') + s : s;
}

// Only text that was really rewritten and that ListQuantity can parse is remembered, as a pair:
// "1/4" beside " .25". The pair is not cleared when another number is typed; cmdCalculate_Click
// compares the box with m_fractionRewrite to see whether it still applies.
void frmConvertMeasures::txtQuantity_Validate() {
    const QString typed = txtQuantity->text();
    const QString rewritten = FractionRewrite(typed);
    // The decimal holds four places; the fraction typed is kept for the conversion, so that
    // 1/3 cup comes to 5 1/3 tablespoons, not 5.333.
    if (rewritten != typed && ListQuantity::Parse(typed)) {
        m_typedFraction = typed;
        m_fractionRewrite = rewritten;
    }
    txtQuantity->setText(rewritten);
}

// Half to even takes 2.5 to 2 and 3.5 to 4. The range is tested on the double, because casting one
// that does not fit an int32_t is undefined. The upper limit is one below INT32_MAX, which leaves
// room for the 1 that UpDown1_UpClick adds.
int32_t frmConvertMeasures::ArrowQuantity(const QString& text) {
    if (!vb::IsNumeric(text)) return 0;
    const double rounded = vb::RoundHalfEven(vb::CDbl(text));
    if (!std::isfinite(rounded) || rounded > INT32_MAX - 1 || rounded < INT32_MIN) return 0;
    return int32_t(rounded);
}

// Steps from the rounded number: 2.5 counts as 2 and becomes 3. Text that is no number counts as 0
// and becomes 1.
void frmConvertMeasures::UpDown1_UpClick() { txtQuantity->setText(QString::number(ArrowQuantity(txtQuantity->text()) + 1)); }

// Stops at zero: 2.5 counts as 2 and becomes 1, while 0, a negative number and text that is no
// number all give 0.
void frmConvertMeasures::UpDown1_DownClick() {
    const int32_t n = ArrowQuantity(txtQuantity->text());
    txtQuantity->setText(n > 0 ? QString::number(n - 1) : QStringLiteral("0"));
}

// ConvertUnit's text serves for plain numbers. For a fraction the product is worked out again from
// numerator and denominator: with a factor of 16, 1/3 gives 16 * 1 / 3 = 5.3333..., where the
// four-place .3333 would give 5.3328.
void frmConvertMeasures::cmdCalculate_Click() {
    const QString from = cboFromUnit->currentText();
    QString quantity = txtQuantity->text();
    const QString to = cboToUnit->currentText();
    // A fraction, typed or rewritten from one, counts exactly as typed.
    if (!m_typedFraction.isEmpty() && quantity == m_fractionRewrite) quantity = m_typedFraction;
    const std::optional<ListQuantity::Amount> fraction =
        quantity.contains(QLatin1Char('/')) ? ListQuantity::Parse(quantity) : std::nullopt;
    const std::optional<double> factor = modConversionChart::Factor(from, to);
    QString result = modConvert::ConvertUnit(from, quantity, to);
    if (fraction && factor && !result.isEmpty())
        result = vb::Str(*factor * double(fraction->num) / double(fraction->den));
    // No factor, a factor of zero and an empty result all count as a missing constant. Both
    // answers end the calculation; after Yes the form opens modeless, so Calculate has to be
    // pressed again once the constant is there.
    if (!factor || *factor == 0.0 || result.isEmpty()) {
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The required conversion constant does no exist, Do you wish to add it?"),
                   vbYesNo | vbQuestion, QStringLiteral("Add Constant"));
        if (modGlobals::MsgResult == vbYes)
            modWindowEffects::OpenForm(new frmConversions(this), modWindowEffects::FormShow::Modeless, this);
        return;
    }
    // The full product goes in, so that the number shown is rounded only once.
    const QString number = modConvert::KitchenQuantity(vb::CDbl(result));
    // If KitchenQuantity gives no text, the unrounded result is shown. The sentence uses quantity
    // as it now stands, so a remembered fraction appears as typed and not as its decimal.
    const QString shown = number.isEmpty() ? result : number;
    MsgBox(quantity + QLatin1Char(' ') + from + QStringLiteral(" = ") + shown + QLatin1Char(' ') + to, vbInformation,
           QStringLiteral("Result"));
}

// Set on the quantity box and on the edit fields of both unit boxes. It only reacts and consumes
// nothing, so each event still reaches its widget.
bool frmConvertMeasures::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The zero timer lets the event in hand finish first; a mouse click would otherwise place
        // the cursor afterwards and undo the selection. With edit as its context, the call is
        // dropped if the field is destroyed before it runs.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit != txtQuantity)
            QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == txtQuantity)
            txtQuantity_Validate();
        else
            EnableCalculate();
    }
    return QWidget::eventFilter(watched, event);
}

void frmConvertMeasures::closeEvent(QCloseEvent* event) {
    // However it is closed (its Close button, Escape, the frame's close box), the window shrinks
    // away inside this close: a close() asked for from here would be dropped as a repeat of it.
    modWindowEffects::ImplodeForm(this);
    QWidget::closeEvent(event);
}

// The window is placed before it is shown, so it does not appear in one spot and jump to another.
// It deletes itself on closing, so the returned pointer must not be used after that.
frmConvertMeasures* frmConvertMeasures::ShowConverter() {
    auto* form = new frmConvertMeasures(modMainWindow::Window());
    form->PlaceOverOwner();
    form->show();
    return form;
}

// Calculates with the outer rectangle, frame included, because move() places a window by its
// frame's corner. Without an owner it falls back to its own screen, then the primary one, and with
// no screen at all it leaves the position alone.
void frmConvertMeasures::PlaceOverOwner() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : free;
    // The size it will show with: the layout may still grow it to its minimum.
    ensurePolished();
    if (layout()) layout()->activate();
    // Its frame will be as wide as the owner's.
    QMargins frame;
    if (owner && owner->isVisible()) {
        const QRect inner = owner->geometry(), outer = owner->frameGeometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    // A window 460 wide with 8 pixels of frame on each side takes up 476.
    QRect place(QPoint(0, 0), size().grownBy(frame));
    place.moveCenter(over.center());
    // Inside the free area, the top left corner last, so the title bar stays reachable.
    place.moveRight(std::min(place.right(), free.right()));
    place.moveBottom(std::min(place.bottom(), free.bottom()));
    // For a window larger than the free area the left and top limits win. At 900 wide in an area
    // from 0 to 799, the right limit puts the left edge at -100, and this line brings it back to
    // 0.
    place.moveLeft(std::max(place.left(), free.left()));
    place.moveTop(std::max(place.top(), free.top()));
    move(place.topLeft());
}
