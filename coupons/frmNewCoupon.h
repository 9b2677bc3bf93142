#pragma once
// frmNewCoupon, "Enter New Coupon": coupons entered one after another, and a stored coupon
// edited. Four pages of fields (General, Discount, Specific, Notes) behind Back and Next; Scan
// reads a coupon's barcode; OK checks the four required fields, the quantity and the date, and
// writes the coupon, then clears the boxes for the next one. An edit saves into the coupon it
// loaded (same ID, claim and purge mark kept) only the fields the user changed; a save that is
// not made keeps the window as typed. One window at a time: every entry reaches it.
#include "core/LoadedRecord.h"
#include "ui/ClsEditText.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class DateBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;

class frmNewCoupon : public QDialog {
    Q_OBJECT
public:
    explicit frmNewCoupon(QWidget* parent = nullptr);
    ~frmNewCoupon() override;

    // The open window, or a new one owned by the main window (not shown yet).
    static frmNewCoupon* Instance();
    static frmNewCoupon* OpenInstance();  // nullptr when none is open
    // Enter Coupons: the window with the opening effect, modeless, owned by the main window.
    static frmNewCoupon* ShowWindow(QWidget* owner = nullptr);
    // Coupon entry for a product: its manufacturer, name, size and category filled in.
    static void ShowForProduct(const QString& manufacturer, const QString& product, const QString& size,
                               const QString& category);

    // Loads the coupon with that ID (as text) for editing and shows the window. An ID that is no
    // number is reported; a coupon no longer stored is told in plain words and leaves the coupon
    // tree; either leaves the window as it was.
    void EditCoupon(const QString& couponId);
    bool Editing() const { return m_editing; }
    qint64 EditedCouponID() const { return m_editId; }
    int CurrentPage() const { return m_page; }
    QString LastBarcode() const { return m_lastBarcode; }

    // ---- list loaders (entries are only added, never removed)
    void LoadManufacturer();
    void LoadCategories();
    void LoadCouponValues();
    void LoadStores();
    void LoadProducts(const QString& manufacturer);

    // ---- controls
    QLabel* lblInstructions = nullptr;
    QList<QGroupBox*> Frame1;  // the pages, by index (0-4)
    QStackedWidget* pages = nullptr;
    QComboBox* cboManufacturer = nullptr;
    QComboBox* cboProduct = nullptr;
    QComboBox* cboQuantity = nullptr;
    QComboBox* cboSize = nullptr;
    QComboBox* cboCouponValue = nullptr;
    QCheckBox* chkValueCanDouble = nullptr;
    QCheckBox* chkAdvertisedSpecial = nullptr;
    QComboBox* cboCouponCategory = nullptr;
    QPushButton* cmdAddCouponCategory = nullptr;
    DateBox* dtpExpiration = nullptr;
    QPushButton* cmdNeverExpires = nullptr;
    QLabel* lblStore = nullptr;
    QComboBox* cboStore = nullptr;
    QPlainTextEdit* txtCouponNotes = nullptr;
    QToolBar* tbNotes = nullptr;
    QLabel* picBarcode = nullptr;
    QLabel* picCoupon = nullptr;
    QPushButton* cmdScan = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // ---- handlers
    void cmdOK_Click();
    void cmdScan_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdNeverExpires_Click();
    void chkAdvertisedSpecial_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cboManufacturer_LostFocus();
    // False keeps the focus in the box (after its message).
    bool cboQuantity_Validate();
    bool dtpExpiration_Validate();
    void tbNotes_ButtonClick(const QString& key);
    void UpdateNotesToolbar();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc answers as the Cancel (Close) button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void showPage(int page);
    void comboChange(QComboBox* box);
    void setBoxText(QComboBox* box, const QString& text);
    bool WriteNewCoupon();
    // The coupon's fields as the window would store them now.
    QVariantMap windowValues() const;
    void AddNewProduct();
    // Asks a failing required-field or value check; false after its message.
    bool checkRequired();

    bool m_editing = false;
    qint64 m_editId = 0;
    LoadedRecord m_edited;  // the coupon being edited, as loaded
    QVariantMap m_shown;    // windowValues() as it was shown
    int m_page = 0;
    QString m_lastBarcode;
    ClsEditText m_edit;
    bool m_completing = false;
    bool m_filling = false;
    bool m_unloaded = false;
};
