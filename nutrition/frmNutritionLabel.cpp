/*
 * Fills a nutrition facts window for a recipe or a single item. LoadLabel picks the window and its
 * owner, lets Build do the work and then shows the result. Build has m_data gather the totals,
 * then turns them into label texts with the servings and the registry's daily values. While
 * gathering, m_data can call back into this code, through LabelResolver for an unmatched
 * ingredient and through Progress for status text. m_building marks a window in that phase, so
 * that a further LoadLabel call leaves it alone.
 */
#include "nutrition/frmNutritionLabel.h"

#include "core/clsRegistry.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "nutrition/clsNutrition.h"
#include "nutrition/frmSetNutritionItem.h"
#include "ui/frmPleaseWait.h"
#include "ui/modIcons.h"
#include "ui/modWindowEffects.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// Windows delete themselves on closing, and this pointer then turns null, so the next LoadLabel
// makes a new shared window.
QPointer<frmNutritionLabel> s_shared;
// Not owned here: whoever sets a resolver must keep it alive until it is replaced or set back to
// null.
NutritionKeywordResolver* s_resolver = nullptr;

// The "No Match" dialog, asked for each ingredient that matches nothing.
class LabelResolver : public NutritionKeywordResolver {
public:
    QString AskNutritionKeyword(const QString& name) override {
        // s_resolver is read at each question, not when a window is made. SetResolver therefore
        // also takes effect for label windows that already exist.
        if (s_resolver) return s_resolver->AskNutritionKeyword(name);
        return frmSetNutritionItem::Ask(name);
    }
};
LabelResolver s_labelResolver;

void Progress(const QString& text) {
    frmPleaseWait* wait = frmPleaseWait::Instance();
    // The status is passed on only while the wait window is showing, so building a label without
    // one is silent.
    if (wait && wait->isVisible()) wait->SetStatus(text);
}

QLabel* Text(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}
// The default text stays on a label until Build writes to it. Build sets no text for the servings
// per package or for the percents other than sodium and potassium, so those keep showing N/A.
QLabel* Value(const char* name, QWidget* parent, const QString& text = QStringLiteral("N/A")) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
QFrame* Rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    return line;
}
}  // namespace

// m_data keeps working with the file's one LabelResolver and with Progress, while the totals it
// gathers belong to this window alone.
frmNutritionLabel::frmNutritionLabel(QWidget* parent)
    : QWidget(parent, Qt::Window), m_data(&s_labelResolver, Progress) {
    setObjectName(QStringLiteral("frmNutritionLabel"));
    setWindowTitle(QStringLiteral("Nutrition Label"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* left = new QGridLayout;
    // Counts the grid rows. The last widget placed on a line advances it with row++, so a widget
    // added to a line has to go before that one.
    int row = 0;
    auto title = Text(QStringLiteral("Nutritional Facts"), this, true);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    title->setFont(big);
    left->addWidget(title, row++, 0, 1, 4);
    left->addWidget(Text(QStringLiteral("Serving Size:"), this), row, 0);
    left->addWidget(lblServingSize = Value("lblServingSize", this), row++, 1, 1, 3);
    // Value aligns to the right for figures; this text reads as a continuation of its caption, so
    // the alignment is set again.
    lblServingSize->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    left->addWidget(Text(QStringLiteral("Servings per Package:"), this), row, 0);
    left->addWidget(lblServingsPerPackage = Value("lblServingsPerPackage", this), row++, 1, 1, 3);
    lblServingsPerPackage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    left->addWidget(Rule(this), row++, 0, 1, 4);
    left->addWidget(Text(QStringLiteral("Amount Per Serving"), this, true), row++, 0, 1, 4);
    left->addWidget(Text(QStringLiteral("Calories"), this, true), row, 0);
    left->addWidget(lblCalories = Value("lblCalories", this), row++, 1);
    left->addWidget(Text(QStringLiteral("Calories from Fat"), this), row, 0);
    left->addWidget(lblCaloriesFromFat = Value("lblCaloriesFromFat", this), row++, 1);
    left->addWidget(Rule(this), row++, 0, 1, 4);
    left->addWidget(Text(QStringLiteral("% Daily Value **"), this, true), row++, 2, 1, 2, Qt::AlignRight);
    // Adds a line of four columns: caption, amount, percent and the percent sign. The labels come
    // in as references to the member pointers, so the call fills the members as well as the grid,
    // and the captured row moves on by one.
    auto percentRow = [&](const QString& caption, QLabel*& value, const char* valueName, QLabel*& percent,
                          const char* percentName, bool bold) {
        left->addWidget(Text(caption, this, bold), row, 0);
        left->addWidget(value = Value(valueName, this), row, 1);
        left->addWidget(percent = Value(percentName, this), row, 2);
        left->addWidget(Text(QStringLiteral("%"), this), row++, 3);
    };
    percentRow(QStringLiteral("Total Fat"), lblTotalFat, "lblTotalFat", lblPercentTotalFat, "lblPercentTotalFat", true);
    percentRow(QStringLiteral("Saturated Fat"), lblSaturatedFat, "lblSaturatedFat", lblPercentSaturatedFat,
               "lblPercentSaturatedFat", false);
    percentRow(QStringLiteral("Cholesterol"), lblCholesterol, "lblCholesterol", lblPercentCholesterol,
               "lblPercentCholesterol", true);
    percentRow(QStringLiteral("Sodium"), lblSodium, "lblSodium", lblPercentSodium, "lblPercentSodium", true);
    percentRow(QStringLiteral("Potassium"), lblPotassium, "lblPotassium", lblPercentPotassium, "lblPercentPotassium",
               true);
    percentRow(QStringLiteral("Total Carbohydrate"), lblTotalCarbohydrate, "lblTotalCarbohydrate",
               lblPercentTotalCarbohydrate, "lblPercentTotalCarbohydrate", true);
    percentRow(QStringLiteral("Dietary Fiber"), lblDietaryFiber, "lblDietaryFiber", lblPercentDietaryFiber,
               "lblPercentDietaryFiber", false);
    left->addWidget(Text(QStringLiteral("Sugars"), this), row, 0);
    left->addWidget(lblSugars = Value("lblSugars", this), row++, 1);
    left->addWidget(Text(QStringLiteral("Other Carbohydrates"), this), row, 0);
    left->addWidget(lblOtherCarbohydrates = Value("lblOtherCarbohydrates", this), row++, 1);
    left->addWidget(Text(QStringLiteral("Protein"), this, true), row, 0);
    left->addWidget(lblProtein = Value("lblProtein", this), row++, 1);
    lblNotCounted = new QLabel(this);
    lblNotCounted->setObjectName(QStringLiteral("lblNotCounted"));
    lblNotCounted->setWordWrap(true);
    lblNotCounted->hide();
    left->addWidget(lblNotCounted, row++, 0, 1, 4);
    // After the last row++, row is the empty row below the content. Giving it the stretch makes it
    // take the spare height and keeps the lines above together.
    left->setRowStretch(row, 1);
    left->setColumnStretch(0, 1);

    auto* right = new QGridLayout;
    // The right half is a grid of its own, so the count starts again.
    row = 0;
    imgSubstitution = new QLabel(this);
    imgSubstitution->setObjectName(QStringLiteral("imgSubstitution"));
    imgSubstitution->setPixmap(modIcons::Picture(QStringLiteral("Info")).pixmap(16, 16));
    imgSubstitution->setToolTip(QStringLiteral("Item substitution was used."));
    imgSubstitution->hide();
    right->addWidget(imgSubstitution, row++, 2, Qt::AlignRight);
    right->addWidget(Text(QStringLiteral("RDA Basis"), this, true), row, 0);
    // Starts empty and not as N/A, since Build writes the basis from the registry whatever the
    // label is for.
    right->addWidget(lblRDABasis = Value("lblRDABasis", this, QString()), row++, 1, 1, 2);
    right->addWidget(Rule(this), row++, 0, 1, 3);
    const std::pair<const char*, QLabel**> vitamins[] = {
        {"Vitamin A", &lblVitaminA},   {"Vitamin C", &lblVitaminC},   {"Thiamin", &lblThiamin},
        {"Riboflavin", &lblRiboflavin}, {"Niacin", &lblNiacin},       {"Vitamin B6", &lblVitaminB6},
        {"Vitamin B12", &lblVitaminB12}, {"Iron", &lblIron},          {"Calcium", &lblCalcium}};
    // Object names for the table above, matched by position alone. A new line needs an entry at
    // the same place in both arrays; otherwise labels get the wrong names, or the index i runs
    // past the end of this one.
    const char* names[] = {"lblVitaminA", "lblVitaminC", "lblThiamin", "lblRiboflavin", "lblNiacin",
                           "lblVitaminB6", "lblVitaminB12", "lblIron", "lblCalcium"};
    int i = 0;
    for (const auto& [caption, target] : vitamins) {
        right->addWidget(Text(QString::fromLatin1(caption), this), row, 0);
        // The table holds addresses of the member pointers, so assigning through target sets the
        // member itself, such as lblVitaminA.
        right->addWidget(*target = Value(names[i++], this), row, 1);
        right->addWidget(Text(QStringLiteral("%"), this), row++, 2);
    }
    right->addWidget(Rule(this), row++, 0, 1, 3);
    right->addWidget(Text(QStringLiteral("Ingredients:"), this, true), row++, 0, 1, 3);
    lblIngredients = Value("lblIngredients", this);
    lblIngredients->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblIngredients->setWordWrap(true);
    lblIngredients->setMinimumHeight(120);
    right->addWidget(lblIngredients, row++, 0, 1, 3);
    // Here row - 1 is the ingredients row itself, so the long text gets the spare height and not
    // an empty row as on the left.
    right->setRowStretch(row - 1, 1);
    right->setColumnStretch(0, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(16);
    layout->addLayout(right, 1);
    resize(620, 470);
}

frmNutritionLabel::~frmNutritionLabel() = default;

// Null until LoadLabel has made a window, and again after that window is closed and deleted.
// Windows opened beside a busy shared one are not returned here.
frmNutritionLabel* frmNutritionLabel::Shared() { return s_shared; }

void frmNutritionLabel::SetResolver(NutritionKeywordResolver* resolver) { s_resolver = resolver; }

void frmNutritionLabel::GetItemAlternatives(const QString& item, int mode) {
    clsNutrition::ItemAlternatives(item, mode, clsNutrition::AlternativesStyle::Label);
}

void frmNutritionLabel::LoadLabel(int kind, const QString& name, QWidget* owner) {
    // Opened from a modal dialog, the label is that dialog's child so that it takes input.
    if (!owner) owner = QApplication::activeModalWidget();
    if (!owner) owner = modMainWindow::Window();
    frmNutritionLabel* window = s_shared;
    // A build can be under way if this call arrives while it waits for an answer about an
    // ingredient. Building into the same window would clear the totals of the unfinished label.
    if (!window || window->m_building) {
        window = new frmNutritionLabel(owner);
        // Only a missing shared window is replaced. The extra window made beside a busy one stays
        // unregistered, so later calls return to the shared one once it is free.
        if (!s_shared) s_shared = window;
    }
    // Built before it is opened, so a new window first appears with its figures in place. One that
    // is already visible is refilled and not opened again.
    window->Build(kind, name);
    if (!window->isVisible()) modWindowEffects::OpenForm(window, modWindowEffects::FormShow::Modeless, owner);
    window->imgSubstitution->setVisible(window->m_data.substitution());
}

void frmNutritionLabel::Build(int kind, const QString& name) {
    // Stays set until the last line of Build. A return added in between would leave the window
    // marked as busy, and each later LoadLabel would open another window beside it.
    m_building = true;
    // The shared window is used again for one label after another, so the totals of the last one
    // must go first. A kind other than 1 or 3 gathers nothing and shows these cleared totals.
    m_data.Clear();
    Progress(QStringLiteral(" Getting ") + name + QStringLiteral(" ..."));
    if (kind == 1)
        m_data.GetRecipeNutrition(name);
    else if (kind == 3)
        m_data.GetItemNutrition(name);
    // A serving count of 0 is taken as 1, so the per-serving and percent calculations below are
    // never handed a zero count. The figures then stand for the whole amount.
    const int servings = m_data.servings() == 0 ? 1 : m_data.servings();
    clsRegistry& settings = modGlobals::Registry();
    lblRDABasis->setText(settings.RDABasis());
    if (m_data.hasServingSize()) lblServingSize->setText(m_data.servingSize());
    using N = NutritionLabelData;
    // Pairs each label with the total it shows, so that all go through the same PerServing call. A
    // new nutrient label needs a line here, or it keeps its starting text.
    const std::pair<QLabel*, N::Nutrient> values[] = {
        {lblCalcium, N::Calcium},         {lblCalories, N::Calories},
        {lblCholesterol, N::Cholesterol}, {lblDietaryFiber, N::DietaryFiber},
        {lblCaloriesFromFat, N::CaloriesFromFat}, {lblIron, N::Iron},
        {lblNiacin, N::Niacin},           {lblOtherCarbohydrates, N::OtherCarbohydrates},
        {lblPotassium, N::Potassium},     {lblProtein, N::Protein},
        {lblRiboflavin, N::Riboflavin},   {lblSaturatedFat, N::SaturatedFat},
        {lblSodium, N::Sodium},           {lblSugars, N::Sugars},
        {lblThiamin, N::Thiamin},         {lblTotalCarbohydrate, N::TotalCarbs},
        {lblTotalFat, N::TotalFat},       {lblVitaminA, N::VitaminA},
        {lblVitaminB12, N::VitaminB12},   {lblVitaminB6, N::VitaminB6},
        {lblVitaminC, N::VitaminC}};
    for (const auto& [label, nutrient] : values) label->setText(N::PerServing(m_data.total(nutrient), servings));
    lblIngredients->setText(m_data.ingredients());
    lblNotCounted->setText(N::NotCountedText(m_data.notCounted()));
    // The note takes up space only when at least one line was left out of the figures.
    lblNotCounted->setVisible(m_data.notCounted() > 0);
    // The daily amount comes from the registry settings, while the total and servings are the same
    // ones used for the amount beside it.
    lblPercentSodium->setText(N::PercentOfDailyValue(m_data.total(N::Sodium), servings, settings.RDASodium()));
    lblPercentPotassium->setText(
        N::PercentOfDailyValue(m_data.total(N::Potassium), servings, settings.RDAPotassium()));
    // The wait window is taken down here, at the end of the build. The pointer is used before
    // Unload and not after it.
    if (frmPleaseWait* wait = frmPleaseWait::Instance()) {
        frmPleaseWait::HideProgress();
        wait->SetStatus(QStringLiteral(" Finishing ..."));
        frmPleaseWait::Unload();
    }
    imgSubstitution->setVisible(m_data.substitution());
    m_building = false;
}

// The window has no buttons: Escape closes it as it closes a dialog.
void frmNutritionLabel::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier such as Shift is not taken as a request to close and goes on to the
    // base class.
    if (event->key() == Qt::Key_Escape && !event->modifiers()) {
        // With its closing effect, as the close box closes it.
        modWindowEffects::CloseForm(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmNutritionLabel::closeEvent(QCloseEvent* event) {
    // However it is closed (its Close button, Escape, the frame's close box), the window shrinks
    // away inside this close: a close() asked for from here would be dropped as a repeat of it.
    modWindowEffects::ImplodeForm(this);
    QWidget::closeEvent(event);
}
