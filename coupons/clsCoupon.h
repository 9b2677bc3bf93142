#pragma once
// clsCoupon: the record class of table Coupons, the household's manufacturer coupons, and the
// coupon operations other windows call: claiming a coupon for a shopping list and releasing
// it, deleting a coupon (with an optional "discard" reminder), matching a coupon to an item,
// and the purge of expired coupons with its report.
//
// Getters read the current row of the class recordset (OpenDB); a text column with no value
// reads as "". Setters only stage values, which AddNew and UpdateCoupon write. IDs are 64-bit.
// The coupon tree of the main window follows every insert, edit and deletion (nothing happens
// to it without a main window).
#include "core/LoadedRecord.h"
#include "core/RecordClass.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

class clsCoupon : public RecordClass {
public:
    clsCoupon();
    ~clsCoupon() override;

    // ---- properties
    qint64 CouponDBID() const;
    QString Manufacturer() const;
    void setManufacturer(const QString& value) { m_manufacturer = value; }
    QString product() const;
    void setproduct(const QString& value) { m_product = value; }
    QString Size() const;
    void setSize(const QString& value) { m_size = value; }
    QString Discount() const;  // column Value: an amount ("0.50") or an offer text ("Free")
    void setDiscount(const QString& value) { m_discount = value; }
    QString DiscountDbl() const;  // column DiscountDouble: "1" or "0"
    void setDiscountDbl(const QString& value) { m_discountDbl = value; }
    QString Expiration() const;  // 'yyyy-MM-dd' or "Never"
    void setExpiration(const QString& value) { m_expiration = value; }
    QString Quantity() const;
    void setQuantity(const QString& value) { m_quantity = value; }
    QString Category() const;
    void setCategory(const QString& value) { m_category = value; }
    QString Store() const;
    void setStore(const QString& value) { m_store = value; }
    QString OwnerList() const;
    void setOwnerList(const QString& value) { m_ownerList = value; }  // staged; nothing writes it
    bool MarkForPurge() const;
    void setMarkForPurge(bool value) { m_markForPurge = value; }  // staged; nothing writes it
    QString Comments() const;
    void setComments(const QString& value) { m_comments = value; }

    // Opens the class recordset on the coupon with that ID (no row when there is none), for
    // reading.
    void OpenCoupon(qint64 couponId);

    // ---- claims
    // A list taking a coupon the user put on one of its rows, in two steps: planned (and asked)
    // before the write transaction, written inside it. The list editor's saves and the
    // inventory's "Coupon Alert" share them.
    //
    // "Coupon Changed" answers, by coupon and the list it was given to, so a claim planned again
    // asks only what it has not asked yet.
    using ClaimAnswers = QHash<QString, bool>;
    struct ClaimPlan {
        enum Kind {
            Take,      // the list takes it from owner ("" for none)
            Leave,     // it stays where it is and the row keeps what it was stored with
            Declined,  // the user left it with the list that took it meanwhile: the row holds none
        } kind = Leave;
        QString owner;
    };
    // Before the write transaction, the coupon's owner now. Free, or listName's own: taken. Held
    // by ownerSeen (the list holding it when the row got it): taken when the user put it on the
    // row (put), else left with that list. Given to another list meanwhile: "Coupon Changed"
    // asks first, and No declines. A coupon deleted meanwhile is left. A failure reaches the
    // caller.
    static ClaimPlan PlanClaim(qint64 couponId, const QString& listName, const QString& ownerSeen, bool put,
                               ClaimAnswers& answered);
    // Inside the write transaction: gives the coupon to listName where its owner is still the
    // one the plan took it from. Held: listName holds it now (also when it held it already).
    // TakenSince: another list took it since the plan, nothing written; the caller plans (and
    // asks) again. Gone: deleted since.
    enum class ClaimWrite { Held, Gone, TakenSince };
    static ClaimWrite WriteClaim(qint64 couponId, const QString& listName, const QString& owner);
    // Gives the coupon the user chose for a new row of listName to that list, planned and
    // written as above (ownerSeen: its owner when the user chose it). True when the list holds
    // it now; false when the user declined, it is no longer stored, or the write failed
    // (reported).
    bool MarkCouponList(qint64 couponId, const QString& listName, const QString& ownerSeen);
    // Frees the coupon when that list holds it. True also when nothing matched; False only
    // after a reported failure.
    bool ReleaseCouponList(qint64 couponId, const QString& listName);
    // Asks whether the coupon being entered should go to a list that has the product: first a
    // current row of exactly that item, then any row whose item contains it. A Yes is kept on
    // this object and carried out by the next AddNew or UpdateCoupon: the coupon's OwnerList
    // becomes that list, and the list row gets Coupon = True and CouponID = the coupon's ID;
    // both only where the row is still on that list holding the coupon it held when asked.
    void CheckForExistingList(const QString& productName);
    // The list row a Yes of CheckForExistingList chose (0 when none) and its list.
    qint64 PendingClaimRow() const { return m_claimRow; }
    QString PendingClaimList() const { return m_claimList; }

    // ---- matching
    // How closely the best coupon fits: 1 manufacturer, product and size; 4 manufacturer and
    // product; 3 product and size; 4 product; 5 none. Texts must match exactly (letter case and
    // blanks). On 1, 3 and 4 modGlobals::FoundCouponID holds the coupon; on 5 it is unchanged.
    // Failures reach the caller.
    int Exists(const QString& manufacturer, const QString& product, const QString& size);
    // Asks about the coupon of modGlobals::FoundCouponID; No sets it to 0.
    void GetExistingCouponResponse();
    // Coupons whose product has a word found in the text: count, "%%", names, "%%", total.
    // An offer that is no amount adds 0 to the total.
    QString IngredientCheck(const QString& ingredientString);
    // The ID (as text) of a coupon whose product contains the item, when the user takes it.
    QString PossibleCoupon(const QString& itemName);

    // ---- deletion and purge
    // Deletes the coupon and its node in the coupon tree; with callMethod 1 and COUPON_REMINDER
    // on, posts a "Discard Coupon for ..." reminder first. The class recordset is not touched.
    void DeleteCoupon(qint64 couponId, int callMethod);
    // Deletes expired delivery coupons, marks expired coupons, shows the report of the marked
    // ones when asked (as they are before the deletion), then deletes every marked coupon
    // with its tree node. An expiry that is empty or no date never expires.
    void AutoPurge(bool doReport);

    // ---- writing
    // Inserts the staged coupon (manufacturer and category created first when unknown) and adds
    // its node under its manufacturer. True once the row is stored.
    bool AddNew();
    // The fields the coupon editor shows (all but ID, OwnerList and MarkForPurge) of the coupon
    // with that ID, as loaded; not loaded when there is none. Failures reach the caller.
    static LoadedRecord EditRecord(qint64 couponId);
    // Saves into the loaded coupon the fields of changes (those the user changed; the values
    // are the staged ones), each where the row still holds what was loaded, with the claim a
    // Yes of CheckForExistingList chose: "Coupon Changed" asks about a field changed elsewhere
    // too; for a coupon deleted meanwhile "Coupon Not Found" offers to store the staged coupon
    // as a new one. Its ID, OwnerList and MarkForPurge stay. Replaces its tree node. True once
    // saved; false when the user declined (nothing written) or it failed (reported).
    bool UpdateCoupon(LoadedRecord& coupon, const QVariantMap& changes);
    // No behaviour: nothing reads or changes anything.
    void* GetPendingExpirations(int expireDays, bool forReporting);

    // The products of a manufacturer, in name order, as the coupon editor offers them.
    struct ProductFacts {
        QString name, size, category;
    };
    static QVector<ProductFacts> ManufacturerProducts(const QString& manufacturer);

    // ---- the coupon windows' reads
    struct ListRow {
        qint64 id = 0;
        QString manufacturer, product, size, value, discountDouble, expiration, quantity, category, store, comments;
    };
    // Every coupon, in ID order.
    static QVector<ListRow> AllCoupons();
    // The coupons whose expiry lies before the moment (expired ones included); "Never" and
    // texts that are no date are not among them.
    static QVector<ListRow> ExpiringBefore(const QDateTime& moment);
    // The coupons of exactly that manufacturer and product (letter case aside).
    static QVector<ListRow> ProductCoupons(const QString& manufacturer, const QString& product);
    // The first coupon (by ID) whose product contains the text ("%" and "_" plain); false when
    // there is none.
    static bool FirstCouponContaining(const QString& text, ListRow& row);
    // Whether a coupon of that ID is stored. Throws on a failure.
    static bool IsStored(qint64 couponId);
    // The ingredient fields 1-18 of the first recipe with exactly that title ("" for an empty
    // field); false when no recipe has the title.
    static bool RecipeIngredientLines(const QString& title, QStringList& lines);
    // Marks exactly these coupons for the next purge.
    static void MarkCouponsForPurge(const QVector<qint64>& ids);

    // The coupon tree node's key and text for a coupon.
    static QString NodeKey(const QString& product, qint64 id);
    static QString NodeText(const QString& quantity, const QString& size, const QString& product);

private:
    void createManufacturerAndCategory();
    void applyClaim(qint64 couponId);
    // Inside a write transaction: inserts the staged coupon with its claim; gives its ID.
    qint64 insertStaged();

    // m_manufacturer and m_category as the things they name are stored (ado::StoredSpelling).
    void spellAsStored();
    QString m_manufacturer, m_product, m_size, m_discount, m_discountDbl, m_expiration, m_quantity, m_category,
        m_store, m_ownerList, m_comments;
    bool m_markForPurge = false;
    qint64 m_claimRow = 0;
    qint64 m_claimRowCoupon = 0;  // the coupon that row held when the user said Yes
    QString m_claimList;
};
