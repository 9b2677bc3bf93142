/*
 * Keeps the Coupons table: finds, adds, edits, deletes and purges coupons, ties them to shopping
 * lists, and keeps the coupon tree in step. CheckForExistingList asks whether a list row should
 * use the coupon and holds the answer in the m_claim fields; AddNew or UpdateCoupon then writes
 * that claim along with the coupon and clears it. MarkCouponList instead claims a stored coupon
 * directly, by planning, asking where needed, and writing only if the owner has not changed.
 * Exists leaves the match it finds in modGlobals::FoundCouponID, which GetExistingCouponResponse
 * must find there and sets to 0 when the user says No. Database writes come before the matching
 * tree changes, so the tree does not run ahead of what is stored.
 */
#include "clsCoupon.h"

#include "catalog/clsItemCategory.h"
#include "catalog/clsManufacturer.h"
#include "core/clsRegistry.h"
#include "core/modConnection.h"
#include "core/modGlobals.h"
#include "core/modMainWindow.h"
#include "core/modVerify.h"
#include "modCouponTree.h"
#include "options/clsMessages.h"
#include "platform/data/errorreport.h"
#include "platform/data/namecolumns.h"
#include "platform/windows/msgbox.h"
#include "platform/base/vb.h"
#include "platform/base/vberror.h"
#include "rptExpiredCoupons.h"

#include <QDate>
#include <QStringList>
#include <QVector>

namespace {

using modConnection::cn;

// The name an error is reported under: "AutoPurge" becomes "Coupon.AutoPurge".
QString label(const char* operation) { return QStringLiteral("Coupon.") + QLatin1String(operation); }

// A LIKE pattern that finds the text anywhere in a column. It works only in a query that says
// ESCAPE '\', since LikeLiteral puts a backslash before a typed wildcard: "50%" becomes "%50\%%",
// where only the outer signs are wildcards.
QString containing(const QString& text) {
    return QStringLiteral("%") + modVerify::LikeLiteral(text) + QStringLiteral("%");
}

// A stored expiry that has passed: a date before today. "Never", an empty text and texts that
// are no date never expire.
bool expired(const QVariant& stored, const QDate& today) {
    // Null is answered before the text is looked at; a coupon whose day is today is still good, as
    // the comparison below is strict.
    if (stored.isNull()) return false;
    const QString text = stored.toString();
    if (text == QLatin1String("Never")) return false;
    const QDate day = vb::ParseDate(text);
    return day.isValid() && day < today;
}

// List names are one list whatever their letter case, so "Weekly" and "WEEKLY" are the same owner.
// The claim code must use this and not ==, or a user would be asked to take a coupon from the list
// it is already on.
bool sameList(const QString& a, const QString& b) { return vb::FoldAscii(a) == vb::FoldAscii(b); }

}  // namespace

clsCoupon::clsCoupon() : RecordClass(QStringLiteral("Coupons")) {}
clsCoupon::~clsCoupon() = default;

// These accessors read the row the record class has open, such as the one OpenCoupon selects, and
// not the staged m_ members that insertStaged writes. The text ones go through FieldTextOrEmpty,
// so a caller cannot tell an unset column from an empty one.
qint64 clsCoupon::CouponDBID() const { return FieldLong(QStringLiteral("ID")); }
QString clsCoupon::Manufacturer() const { return FieldTextOrEmpty(QStringLiteral("Manufacturer")); }
QString clsCoupon::product() const { return FieldTextOrEmpty(QStringLiteral("Product")); }
QString clsCoupon::Size() const { return FieldTextOrEmpty(QStringLiteral("Size")); }
// The column behind Discount is named Value, and the one behind DiscountDbl is DiscountDouble.
// Value is text: it can hold an offer in words as well as an amount, which is why IngredientCheck
// has to parse it.
QString clsCoupon::Discount() const { return FieldTextOrEmpty(QStringLiteral("Value")); }
QString clsCoupon::DiscountDbl() const { return FieldTextOrEmpty(QStringLiteral("DiscountDouble")); }
QString clsCoupon::Expiration() const { return FieldTextOrEmpty(QStringLiteral("Expiration")); }
QString clsCoupon::Quantity() const { return FieldTextOrEmpty(QStringLiteral("Quantity")); }
QString clsCoupon::Category() const { return FieldTextOrEmpty(QStringLiteral("Category")); }
QString clsCoupon::Store() const { return FieldTextOrEmpty(QStringLiteral("Store")); }
QString clsCoupon::OwnerList() const { return FieldTextOrEmpty(QStringLiteral("OwnerList")); }
bool clsCoupon::MarkForPurge() const { return FieldBool(QStringLiteral("MarkForPurge")); }
QString clsCoupon::Comments() const { return FieldTextOrEmpty(QStringLiteral("Comments")); }

// The key of a coupon's node: product "Soup" with ID 12 gives "Soup 12", while a negative ID
// brings its own sign and gets no blank, as in "Soup-3". The ID keeps two coupons for the same
// product apart.
QString clsCoupon::NodeKey(const QString& product, qint64 id) {
    // The number-to-text form puts one blank before a positive number.
    return product + (id >= 0 ? QStringLiteral(" ") : QString()) + QString::number(id);
}

// What the user reads on the node: quantity "2", size "10 oz" and product "Soup" give "2-10 oz
// Soup". An empty quantity or size still leaves the dash and the blank in place.
QString clsCoupon::NodeText(const QString& quantity, const QString& size, const QString& product) {
    return quantity + QStringLiteral("-") + size + QStringLiteral(" ") + product;
}

// Opens the row read-only, so changes go through the statements below and not through this
// recordset. An ID that is not stored opens an empty one.
void clsCoupon::OpenCoupon(qint64 couponId) {
    OpenDB(QStringLiteral("SELECT * FROM Coupons WHERE [ID] = ?"), ado::adOpenKeyset, ado::adLockReadOnly, {couponId});
}

// ------------------------------------------------------------------ claims

clsCoupon::ClaimPlan clsCoupon::PlanClaim(qint64 couponId, const QString& listName, const QString& ownerSeen, bool put,
                                          ClaimAnswers& answered) {
    // Decides whether the list may take the coupon, without writing anything. A coupon that is
    // free or already on this list is taken; one still held by the list the caller saw is taken
    // only when put is true; one that has moved to a third list is put to the user. The plan
    // carries the owner exactly as stored, because WriteClaim uses that text to tell whether the
    // row changed after the decision.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Manufacturer],[Product],[OwnerList] FROM Coupons WHERE [ID] = ?"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {couponId});
    if (rs.isEOF()) return {};  // deleted elsewhere: nothing to claim
    const QString owner = rs.TextOrEmpty(QStringLiteral("OwnerList"));
    if (owner.isEmpty() || sameList(owner, listName)) return {ClaimPlan::Take, owner};
    // Held as seen: taken from that list only when the user put the coupon on the row.
    if (sameList(owner, ownerSeen)) return put ? ClaimPlan{ClaimPlan::Take, owner} : ClaimPlan{};
    // An answer belongs to one coupon and one owner, so if the coupon moves on to yet another list
    // the user is asked again. The separator keeps the parts from running together: without it
    // coupon 1 on list "2x" and coupon 12 on list "x" would share an answer.
    const QString key = QString::number(couponId) + QChar(0x1f) + vb::FoldAscii(owner);
    if (!answered.contains(key)) {
        const QString maker = rs.TextOrEmpty(QStringLiteral("Manufacturer")).trimmed();
        const QString product = rs.TextOrEmpty(QStringLiteral("Product")).trimmed();
        // Both names are read before this point, so no query stays open while the message box
        // waits for the user.
        rs.Close();
        // A coupon without a maker is named by its product alone, so the question does not start
        // with a bare "'s".
        const QString name = maker.isEmpty() ? product : maker + QStringLiteral("'s ") + product;
        modGlobals::MsgResult =
            MsgBox(QStringLiteral("The coupon ") + name + QStringLiteral(" was given to the list ") + owner +
                       QStringLiteral(" in another window or program while this window was open. Do you want to "
                                      "give it to ") +
                       listName + QStringLiteral("?"),
                   vbYesNo + vbQuestion, QStringLiteral("Coupon Changed"));
        // A No is remembered as well as a Yes, so a caller passing the same answers again gets the
        // same plan without a second box.
        answered.insert(key, modGlobals::MsgResult == vbYes);
    }
    // Declined names the owner too, which sets a refusal by the user apart from a plan that simply
    // has nothing to take.
    return answered.value(key) ? ClaimPlan{ClaimPlan::Take, owner} : ClaimPlan{ClaimPlan::Declined, owner};
}

// Writes a claim only if the row still has the planned owner, so check and change are one
// statement and a claim made by another window is not overwritten. Null and empty count as the
// same free state, matching the empty owner PlanClaim hands over for both.
clsCoupon::ClaimWrite clsCoupon::WriteClaim(qint64 couponId, const QString& listName, const QString& owner) {
    // the coupon a list takes, where its owner is still the one its plan took it from
    if (cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Coupons SET [OwnerList] = ? WHERE [ID] = ? AND "
                                                         "ifnull([OwnerList], '') = ?"),
                     {listName, couponId, owner}) > 0)
        return ClaimWrite::Held;
    // Reached when no row was changed, and tells the reasons apart. No value means the row is
    // gone; our own list as owner means the goal is met anyway, so it counts as held; another
    // owner means the plan is stale and the caller has to plan again.
    const QVariant now = cn().Scalar(QStringLiteral("SELECT ifnull([OwnerList], '') FROM Coupons WHERE [ID] = ?"), {couponId});
    if (!now.isValid()) return ClaimWrite::Gone;
    return sameList(now.toString(), listName) ? ClaimWrite::Held : ClaimWrite::TakenSince;
}

// Gives the coupon to the list and answers true only when the list holds it at the end. It passes
// put as true, so a coupon still on the list in ownerSeen is moved without a question. False
// covers a coupon that was deleted and a user who declined.
bool clsCoupon::MarkCouponList(qint64 couponId, const QString& listName, const QString& ownerSeen) {
    return ErrorReport::Run(label("MarkCouponList"), false, [&] {
        // Lives outside the loop so that a new round does not repeat a question already answered
        // for the same owner.
        ClaimAnswers answered;
        for (int round = 0;; ++round) {
            const ClaimPlan plan = PlanClaim(couponId, listName, ownerSeen, true, answered);
            if (plan.kind != ClaimPlan::Take) return false;
            ClaimWrite written = ClaimWrite::Gone;
            // Only the write is inside the transaction. PlanClaim may show a box, and planning in
            // here would keep the transaction open for as long as the user thinks.
            ado::InTransaction(cn(), [&] { written = WriteClaim(couponId, listName, plan.owner); });
            // Held and Gone are both final; TakenSince alone is worth another round, since a fresh
            // plan will see the new owner.
            if (written != ClaimWrite::TakenSince) return written == ClaimWrite::Held;
            // Rounds count from 0, so the fifth lost write ends in the error. Without a limit two
            // programs claiming the same coupon in turn could keep this loop going.
            if (round >= 4)
                throw VbError(LoadedRecord::ChangedElsewhere,
                              QStringLiteral("The coupon kept changing in another window or program while it was "
                                             "being given to ") +
                                  listName + QStringLiteral("."));
        }
    });
}

// Frees the coupon only if this list is its owner, so a list that lost the coupon meanwhile cannot
// take it from the new one. True means the statement ran, not that a row was changed.
bool clsCoupon::ReleaseCouponList(qint64 couponId, const QString& listName) {
    return ErrorReport::Run(label("ReleaseCouponList"), false, [&] {
        // a coupon released from its list
        cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Coupons SET [OwnerList] = '' WHERE [ID] = ? AND [OwnerList] = ?"),
                     {couponId, listName});
        return true;
    });
}

// Asks whether a shopping list row for this product should use the coupon, and stages a Yes for
// applyClaim. Nothing is written here, because the coupon may not have an ID yet. Any earlier
// claim is dropped first, so neither an empty search nor a No can leave the row of a previous
// product staged.
void clsCoupon::CheckForExistingList(const QString& productName) {
    m_claimRow = 0;
    m_claimRowCoupon = 0;
    m_claimList.clear();
    ErrorReport::Run(label("CheckForExistingList"), [&] {
        struct Question {
            QString sql;
            QVariant value;
            QString lead;
        };
        // Tried in order: first a row on a current list whose item is the product, then a row on
        // any list whose item contains it. An empty result or a No goes on to the next, so the
        // user may see two boxes.
        const Question questions[] = {
            {QStringLiteral("SELECT [ID], [Name], [CouponID] FROM ShopList WHERE [ItemName] = ? AND [IsCurrent] = 1 "
                            "ORDER BY [ID] LIMIT 1"),
             productName, QString()},
            // A row whose item is the product itself comes before rows that merely contain it.
            {QStringLiteral("SELECT [ID], [Name], [CouponID] FROM ShopList WHERE [ItemName] LIKE ? ESCAPE '\\' "
                            "ORDER BY [ItemName] = ? DESC, [ID] LIMIT 1"),
             containing(productName), QStringLiteral("A product similar to ")},
        };
        for (const Question& q : questions) {
            ado::Recordset rs;
            QVariantList values{q.value};
            // The lead also marks the second question, whose SQL has two placeholders: the
            // pattern, and the plain product name for its ORDER BY. The first has one placeholder
            // and must get one value.
            if (!q.lead.isEmpty()) values << productName;
            rs.Open(q.sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, values);
            if (rs.isEOF()) continue;
            const qint64 rowId = rs.Long(QStringLiteral("ID"));
            const QString list = rs.TextOrEmpty(QStringLiteral("Name"));
            // A row without a coupon is kept as 0, the same value the ifnull in applyClaim gives
            // it, so the later comparison works for empty rows too.
            const qint64 held = rs.IsNull(QStringLiteral("CouponID")) ? 0 : rs.Long(QStringLiteral("CouponID"));
            rs.Close();
            modGlobals::MsgResult = MsgBox(q.lead + productName + QStringLiteral(" is already on ") + list +
                                               QStringLiteral(", do you want to use this coupon?"),
                                           vbYesNo + vbQuestion, QStringLiteral("Use Coupon?"));
            if (modGlobals::MsgResult == vbYes) {
                // These three together are what the user agreed to. applyClaim checks all of them,
                // so they must be set and cleared as a group.
                m_claimRow = rowId;
                m_claimRowCoupon = held;
                m_claimList = list;
                return;
            }
        }
    });
}

// Carries out the staged claim for a coupon that now has an ID, and does nothing when none is
// staged. It neither opens a transaction nor clears the claim: AddNew supplies the transaction,
// and both callers clear the fields once the save has succeeded, so a failed save can be tried
// again with the claim intact.
void clsCoupon::applyClaim(qint64 couponId) {
    if (m_claimRow == 0) return;
    // The row the user said Yes to, only where it is still on that list and holds the coupon it
    // held then: a row deleted, moved or given another coupon elsewhere since is left as it is,
    // and the coupon is then claimed by no list for it.
    // a coupon claimed for a list row, asked
    const long long marked =
        cn().Execute(ado::Write::Command,
                     QStringLiteral("UPDATE ShopList SET [Coupon] = 1, [CouponID] = ? WHERE [ID] = ? AND [Name] = ? "
                                    "COLLATE BINARY AND ifnull([CouponID], 0) = ?"),
                     {couponId, m_claimRow, m_claimList, m_claimRowCoupon});
    // The list row is changed first and decides the rest. Setting the owner regardless would leave
    // the coupon owned by a list that has no row using it.
    if (marked == 0) return;
    // a coupon claimed for a list row, asked
    cn().Execute(ado::Write::Command, QStringLiteral("UPDATE Coupons SET [OwnerList] = ? WHERE [ID] = ?"), {m_claimList, couponId});
}

// ------------------------------------------------------------------ matching

int clsCoupon::Exists(const QString& manufacturer, const QString& product, const QString& size) {
    // Each scan compares ignoring case first, which the indexes serve, then exactly; the first
    // coupon by ID wins.
    enum Field { M, P, S };
    struct Scan {
        // The columns that must match, in the order their values are bound.
        QVector<Field> fields;
        int code;
        QString sql;
    };
    // Built once and kept for later calls. The order matters: the narrower scans come first, and
    // the product alone must stay last, because the code below uses scans.last() as its early way
    // out.
    static const QVector<Scan> scans = [] {
        QVector<Scan> list = {{{M, P, S}, 1, {}}, {{M, P}, 4, {}}, {{P, S}, 3, {}}, {{P}, 4, {}}};
        const char* names[] = {"Manufacturer", "Product", "Size"};
        for (Scan& scan : list) {
            QStringList terms;
            for (Field f : scan.fields) terms << QStringLiteral("[%1] = ?").arg(QLatin1String(names[f]));
            // For maker and product the WHERE text becomes "[Manufacturer] = ? AND [Product] = ?
            // AND [Manufacturer] = ? COLLATE BINARY AND [Product] = ? COLLATE BINARY", four
            // placeholders for two fields.
            for (Field f : scan.fields) terms << QStringLiteral("[%1] = ? COLLATE BINARY").arg(QLatin1String(names[f]));
            scan.sql = QStringLiteral("SELECT [ID] FROM Coupons WHERE ") + terms.join(QStringLiteral(" AND ")) +
                       QStringLiteral(" ORDER BY [ID] LIMIT 1");
        }
        return list;
    }();
    // Indexed by Field, so its order has to follow M, P, S just as the column names above do.
    const QString* arguments[] = {&manufacturer, &product, &size};
    const auto run = [&](const Scan& scan) {
        QVariantList values;
        // The values are bound twice in the same order, once for the plain terms and once for the
        // binary ones. Changing the terms means changing this too.
        for (int twice = 0; twice < 2; ++twice)
            for (Field f : scan.fields) values << *arguments[f];
        return cn().Scalar(scan.sql, values);
    };
    // Every scan asks for the product: when the last (the product alone) finds nothing, none
    // does, and an item without a coupon costs one query.
    const QVariant byProduct = run(scans.last());
    if (!byProduct.isValid()) return 5;
    // The last scan is left out since its result is already in byProduct; it is used below when
    // the narrower ones find nothing.
    for (int i = 0; i < scans.size() - 1; ++i) {
        const QVariant id = run(scans[i]);
        if (id.isValid()) {
            modGlobals::FoundCouponID = id.toLongLong();
            return scans[i].code;
        }
    }
    modGlobals::FoundCouponID = byProduct.toLongLong();
    return scans.last().code;
}

// Shows the coupon Exists found and lets the user refuse it. A Yes leaves FoundCouponID alone, so
// afterwards a value other than 0 is the coupon to use.
void clsCoupon::GetExistingCouponResponse() {
    ErrorReport::Run(label("GetExistingCouponResponse"), [&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [Manufacturer],[Product],[Size],[ID] FROM Coupons WHERE [ID] = ?"), cn(),
                ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {modGlobals::FoundCouponID});
        const auto value = [&](const char* field) { return rs.TextOrEmpty(QLatin1String(field)).trimmed(); };
        const QString crlf = QStringLiteral("\r\n");
        const QString bullet = QStringLiteral("       \u2022 ");
        const QString question =
            QStringLiteral("A coupon was found for that item but it is not an exact match. You you like to use the found "
                           "Coupon? ") +
            crlf + crlf + bullet + QStringLiteral("Product: ") + value("Product") + crlf + bullet +
            QStringLiteral("Manufacturer: ") + value("Manufacturer") + crlf + bullet + QStringLiteral("Size: ") +
            value("Size") + crlf + crlf + QStringLiteral("             Would you like to use this Coupon?");
        rs.Close();
        modGlobals::MsgResult = MsgBox(question, vbYesNo + vbQuestion, QStringLiteral("Coupon Alert"));
        if (modGlobals::MsgResult == vbNo) modGlobals::FoundCouponID = 0;
    });
}

// Compares the words of each coupon's product with the ingredient text and answers
// "count%%names%%total". Matches are counted by word: for "tomato soup" a coupon for "Tomato Soup"
// worth 0.50 adds 2 to the count, its name twice and 1.00 to the total. A word also matches inside
// a longer one, as "corn" does in "popcorn".
QString clsCoupon::IngredientCheck(const QString& ingredientString) {
    // The same three parts with nothing in them: count 0, no names, total 0. A lone comma gets
    // this answer without a query.
    const QString none = QStringLiteral("0%%%%0");
    if (ingredientString == QLatin1String(",")) return none;
    return ErrorReport::Run(label("IngredientCheck"), QString(), [&] {
        qint64 count = 0;
        QString names;
        vb::Currency total = 0;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [Product], [Value] FROM Coupons ORDER BY [ID]"), cn(), ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        for (; !rs.isEOF(); rs.MoveNext()) {
            const QString product = rs.TextOrEmpty(QStringLiteral("Product"));
            if (product.isEmpty()) continue;  // splitting an empty text gives no word
            vb::Currency value = 0;
            // A value that does not parse adds nothing to the total, but its coupon still counts
            // and is still named.
            if (!vb::ParseCurrency(rs.TextOrEmpty(QStringLiteral("Value")), value)) value = 0;  // an offer text
            for (const QString& word : product.split(QLatin1Char(' '))) {
                if (!ingredientString.contains(word, Qt::CaseInsensitive)) continue;
                ++count;
                names += product + QLatin1Char(',');
                total += value;
            }
        }
        // Each name was added with a comma after it; the last one goes so that splitting the names
        // gives no empty entry.
        if (names.endsWith(QLatin1Char(','))) names.chop(1);
        return QString::number(count) + QStringLiteral("%%") + names + QStringLiteral("%%") + vb::CurrencyStr(total);
    });
}

// Offers the first coupon by ID whose product contains the item name, and answers its ID as text
// on a Yes. An empty text stands for both no such coupon and a No. Only one coupon is offered,
// even when several match.
QString clsCoupon::PossibleCoupon(const QString& itemName) {
    return ErrorReport::Run(label("PossibleCoupon"), QString(), [&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Coupons WHERE [Product] LIKE ? ESCAPE '\\' ORDER BY [ID]"), cn(),
                ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {containing(itemName)});
        if (rs.isEOF()) return QString();
        const QString crlf = QStringLiteral("\r\n");
        const QString question = QStringLiteral("Possible Coupon Found : ") + crlf + QStringLiteral("Product: ") +
                                 rs.TextOrEmpty(QStringLiteral("Product")) + crlf + QStringLiteral("Manufacturer: ") +
                                 rs.TextOrEmpty(QStringLiteral("Manufacturer")) + crlf + QStringLiteral("Size: ") +
                                 rs.TextOrEmpty(QStringLiteral("Size")) + crlf + crlf +
                                 QStringLiteral("Do you want to use this coupon?");
        // The ID is taken before the recordset closes; the box after it then waits with no query
        // open.
        const QString id = QString::number(rs.Long(QStringLiteral("ID")));
        rs.Close();
        modGlobals::MsgResult = MsgBox(question, vbYesNo + vbQuestion, QStringLiteral("Coupon found"));
        return modGlobals::MsgResult == vbYes ? id : QString();
    });
}

// ------------------------------------------------------------------ deletion and purge

void clsCoupon::DeleteCoupon(qint64 couponId, int callMethod) {
    ErrorReport::Run(label("DeleteCoupon"), [&] {
        // The names are read first because the reminder needs them, and after the delete they
        // could no longer be looked up.
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT [Manufacturer], [Product] FROM Coupons WHERE [ID] = ?"), cn(),
                ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {couponId});
        const QString manufacturer = rs.TextOrEmpty(QStringLiteral("Manufacturer"));  // no row: the error
        const QString product = rs.TextOrEmpty(QStringLiteral("Product"));
        rs.Close();
        // Only a caller passing 1 leaves a reminder, and only when the user's setting asks for it.
        // The message goes to the main window and is also written through clsMessages.
        if (callMethod == 1 && modGlobals::Registry().CouponAddReminder()) {
            const QString title = QStringLiteral("Discard Coupon for ") + manufacturer + QStringLiteral("'s ") + product;
            const QString today = vb::IsoDate(QDate::currentDate());
            QString body;
            modMainWindow::AddMessage(title, body, today, 1);
            clsMessages messages;
            messages.WriteNew(title, body, today, 1, 1);
        }
        // the coupon the user deleted
        cn().Execute(ado::Write::Delete, QStringLiteral("DELETE FROM Coupons WHERE [ID] = ?"), {couponId});
        // Comes after the delete, so if the delete fails the coupon keeps its node.
        modCouponTree::RemoveCouponNode(couponId);
    });
}

// Removes what has expired, in an order that matters: delivery coupons go, expired coupons are
// marked, the report shows the marked ones, and only then are they deleted. Coupons marked
// earlier, for instance by MarkCouponsForPurge, are reported and deleted in the same run whatever
// their expiry.
void clsCoupon::AutoPurge(bool doReport) {
    ErrorReport::Run(label("AutoPurge"), [&] {
        // Taken once, so a run that passes midnight judges every row by the same day.
        const QDate today = QDate::currentDate();

        // Delivery coupons past their day.
        {
            // Expired rows are gathered first and deleted after the reader is closed, so the table
            // is not changed while it is being read. The test is made here and not in SQL because
            // the expiry is free text that only expired() can judge.
            QVector<qint64> gone;
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT rowid AS RowKey, [Expiration] FROM Delivery"), cn(),
                    ado::adOpenForwardOnly, ado::adLockReadOnly);
            for (; !rs.isEOF(); rs.MoveNext())
                if (expired(rs.Fields(QStringLiteral("Expiration")), today))
                    gone << rs.Long(QStringLiteral("RowKey"));
            rs.Close();
            if (!gone.isEmpty())
                ado::InTransaction(cn(), [&] {
                    // expired coupons
                    for (qint64 key : gone) cn().Execute(ado::Write::Purge, QStringLiteral("DELETE FROM Delivery WHERE rowid = ?"), {key});
                });
        }

        // Coupons past their day are marked; those marked already stay marked.
        {
            QVector<qint64> marked;
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT [ID], [Expiration] FROM Coupons WHERE [MarkForPurge] = 0"), cn(),
                    ado::adOpenForwardOnly, ado::adLockReadOnly);
            for (; !rs.isEOF(); rs.MoveNext())
                if (expired(rs.Fields(QStringLiteral("Expiration")), today)) marked << rs.Long(QStringLiteral("ID"));
            rs.Close();
            // No transaction is opened when there is nothing to mark.
            if (!marked.isEmpty())
                ado::InTransaction(cn(), [&] {
                    for (qint64 id : marked)
                        // expired coupons
                        cn().Execute(ado::Write::Purge, QStringLiteral("UPDATE Coupons SET [MarkForPurge] = 1 WHERE [ID] = ?"), {id});
                });
        }

        // The report reads the marked rows now, before they go.
        if (doReport) rptExpiredCoupons::ShowMarked(modMainWindow::Window());

        // The IDs are kept because the delete below leaves nothing to read them from, and the tree
        // nodes are found by ID.
        QVector<qint64> doomed;
        {
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT [ID] FROM Coupons WHERE [MarkForPurge] = 1 ORDER BY [ID]"), cn(),
                    ado::adOpenForwardOnly, ado::adLockReadOnly);
            for (; !rs.isEOF(); rs.MoveNext()) doomed << rs.Long(QStringLiteral("ID"));
        }
        if (doomed.isEmpty()) return;
        // expired coupons
        ado::InTransaction(cn(), [&] { cn().Execute(ado::Write::Purge, QStringLiteral("DELETE FROM Coupons WHERE [MarkForPurge] = 1")); });
        // The tree may not exist; the purge is already complete in the database by then, and only
        // the nodes are left out. One index serves all the removals.
        if (KeyedTree* tree = modMainWindow::CouponTree()) {
            modCouponTree::TagIndex nodes(tree);
            for (qint64 id : doomed) nodes.Remove(id);
        }
    });
}

// ------------------------------------------------------------------ writing

void clsCoupon::createManufacturerAndCategory() {
    clsManufacturer manufacturer;
    if (!manufacturer.Exists(m_manufacturer)) {
        manufacturer.setName(m_manufacturer);
        manufacturer.WriteNew();
    }
    clsItemCategory category;
    if (!category.Exists(m_category)) category.WriteNew(m_category);
    spellAsStored();
}

// Changes m_manufacturer and m_category in place, so it has to run before they are written to a
// coupon or used to find a tree node.
void clsCoupon::spellAsStored() {
    // The coupon names its maker and category as they are stored, in whatever letter case they
    // were typed: the maker's coupons are listed under its own spelling.
    m_manufacturer = ado::StoredSpelling(cn(), QStringLiteral("Manufacturer"), QStringLiteral("Name"), m_manufacturer);
    m_category = ado::StoredSpelling(cn(), QStringLiteral("ItemCategory"), QStringLiteral("Name"), m_category);
}

// Inserts the staged members as a new coupon, applies any staged claim to it and answers the new
// ID. OwnerList is not among the columns, because only applyClaim may set an owner here. Call it
// inside a transaction, as AddNew does, so that a failing claim takes the new row with it. Empty
// comments are stored as Null.
qint64 clsCoupon::insertStaged() {
    // a coupon the user adds
    cn().Execute(ado::Write::New, QStringLiteral("INSERT INTO Coupons ([Manufacturer], [Product], [Size], [Value], "
                                "[DiscountDouble], [Expiration], [Quantity], [Category], [Store], [Comments]) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {m_manufacturer, m_product, m_size, m_discount, m_discountDbl, m_expiration, m_quantity, m_category,
                  m_store, m_comments.isEmpty() ? QVariant() : QVariant(m_comments)});
    const qint64 id = cn().LastInsertId();
    applyClaim(id);
    return id;
}

// Stores the staged coupon and adds its node, answering whether the coupon is in the database. The
// maker and category are created before the transaction starts, so rolling back the insert does
// not undo them.
bool clsCoupon::AddNew() {
    bool stored = false;
    try {
        createManufacturerAndCategory();
        qint64 id = 0;
        ado::InTransaction(cn(), [&] { id = insertStaged(); });
        // Set once the transaction has returned. If adding the node then fails, the error is shown
        // but the answer is still true; a false would invite the user to add the same coupon
        // again.
        stored = true;
        m_claimRow = 0;
        m_claimRowCoupon = 0;
        m_claimList.clear();
        modCouponTree::AddCouponNode(m_manufacturer, id, m_product, m_quantity, m_size);
        return true;
    } catch (const std::exception& e) {
        ErrorReport::Show(e, label("Addnew"));
        return stored;
    }
}

// Loads the columns an edit may change. OwnerList and MarkForPurge are not among them, so claims
// and purge marks are not part of what an edit compares or saves.
LoadedRecord clsCoupon::EditRecord(qint64 couponId) {
    return LoadedRecord::Read(QStringLiteral("Coupons"), QStringLiteral("ID"), couponId,
                              {QStringLiteral("Manufacturer"), QStringLiteral("Product"), QStringLiteral("Size"),
                               QStringLiteral("Value"), QStringLiteral("DiscountDouble"), QStringLiteral("Expiration"),
                               QStringLiteral("Quantity"), QStringLiteral("Category"), QStringLiteral("Store"),
                               QStringLiteral("Comments")});
}

// Saves the changes the user made to a loaded coupon and then rebuilds its tree node. The m_
// members must hold the complete coupon and not just the changes, since insertStaged writes them
// all if the coupon has to be stored anew.
bool clsCoupon::UpdateCoupon(LoadedRecord& coupon, const QVariantMap& changes) {
    // Only a coupon that loaded can be saved over.
    if (!coupon.isLoaded()) return false;
    return ErrorReport::Run(label("UpdateCoupon"), false, [&] {
        const qint64 couponId = coupon.key().toLongLong();
        const LoadedRecord::Subject subject{QStringLiteral("coupon"),
                                            {{QStringLiteral("Value"), QStringLiteral("Value")},
                                             {QStringLiteral("DiscountDouble"), QStringLiteral("Value Can Double")},
                                             {QStringLiteral("Comments"), QStringLiteral("Notes")}},
                                            {}};
        // Stays 0 unless the save stores the coupon as a new row; the tree code below uses it to
        // choose which ID and which values to show.
        qint64 newId = 0;
        spellAsStored();
        QVariantMap stored = changes;
        // Only a key already in the changes gets the stored spelling. Adding one would turn a
        // field the user left alone into a change.
        if (stored.contains(QStringLiteral("Manufacturer"))) stored.insert(QStringLiteral("Manufacturer"), m_manufacturer);
        if (stored.contains(QStringLiteral("Category"))) stored.insert(QStringLiteral("Category"), m_category);
        const auto result = LoadedRecord::Save(
            {{&coupon, stored, coupon.text(QStringLiteral("Product"))}}, subject, [&] { applyClaim(couponId); },
            [&](const LoadedRecord::Edit&) { newId = insertStaged(); });
        // The staged claim is kept on this path, so the user can save again without being asked
        // about the list row a second time.
        if (result != LoadedRecord::Saved) {
            // A coupon deleted elsewhere leaves the tree even when it is not stored anew.
            if (!LoadedRecord::Read(QStringLiteral("Coupons"), QStringLiteral("ID"), couponId, {}).isLoaded())
                modCouponTree::RemoveCouponNode(couponId);
            return false;
        }
        m_claimRow = 0;
        m_claimRowCoupon = 0;
        m_claimList.clear();
        // Runs after the save, so an edit that is not saved creates no maker or category.
        createManufacturerAndCategory();
        // The row is saved; a tree without the manufacturer's node is reported on its own. The
        // node shows the coupon as stored, with what another window changed in it.
        ErrorReport::Run(label("UpdateCoupon"), [&] {
            modCouponTree::RemoveCouponNode(couponId);
            if (newId != 0)
                modCouponTree::AddCouponNode(m_manufacturer, newId, m_product, m_quantity, m_size);
            else if (coupon.isLoaded())
                modCouponTree::AddCouponNode(coupon.text(QStringLiteral("Manufacturer")), couponId,
                                             coupon.text(QStringLiteral("Product")),
                                             coupon.text(QStringLiteral("Quantity")), coupon.text(QStringLiteral("Size")));
        });
        return true;
    });
}

// The maker's products with size and category, by name. There is no error handler here, so a
// failure reaches the caller.
QVector<clsCoupon::ProductFacts> clsCoupon::ManufacturerProducts(const QString& manufacturer) {
    QVector<ProductFacts> products;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT [Name], [Size], [Category] FROM Product WHERE [Manufacturer] = ? ORDER BY [Name]"),
            cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {manufacturer});
    for (; !rs.isEOF(); rs.MoveNext())
        products.push_back({rs.TextOrEmpty(QStringLiteral("Name")), rs.TextOrEmpty(QStringLiteral("Size")),
                            rs.TextOrEmpty(QStringLiteral("Category"))});
    return products;
}

namespace {
// Runs a coupon query and copies its rows out, so the caller holds no open recordset. A limit
// below 0 reads every row. The query has to select the ID and all the columns named here, and the
// values must stay in the order of ListRow's members, which are filled by position.
QVector<clsCoupon::ListRow> listRows(const QString& sql, const QVariantList& params, int limit = -1) {
    QVector<clsCoupon::ListRow> rows;
    ado::Recordset rs;
    rs.Open(sql, cn(), ado::adOpenForwardOnly, ado::adLockReadOnly, -1, params);
    for (; !rs.isEOF() && (limit < 0 || rows.size() < limit); rs.MoveNext()) {
        const auto text = [&](const char* field) { return rs.TextOrEmpty(QLatin1String(field)); };
        rows.push_back({rs.Long(QStringLiteral("ID")), text("Manufacturer"), text("Product"), text("Size"), text("Value"),
                        text("DiscountDouble"), text("Expiration"), text("Quantity"), text("Category"), text("Store"),
                        text("Comments")});
    }
    return rows;
}
}  // namespace

QVector<clsCoupon::ListRow> clsCoupon::AllCoupons() {
    return listRows(QStringLiteral("SELECT * FROM Coupons ORDER BY [ID]"), {});
}

QVector<clsCoupon::ListRow> clsCoupon::ProductCoupons(const QString& manufacturer, const QString& product) {
    return listRows(QStringLiteral("SELECT * FROM Coupons WHERE [Manufacturer] = ? AND [Product] = ? "
                                   "ORDER BY [Manufacturer], [ID]"),
                    {manufacturer, product});
}

bool clsCoupon::IsStored(qint64 couponId) {
    return cn().Scalar(QStringLiteral("SELECT 1 FROM Coupons WHERE [ID] = ?"), {couponId}).isValid();
}

// Fills row only when it answers true; otherwise the caller's row stays as it was.
bool clsCoupon::FirstCouponContaining(const QString& text, ListRow& row) {
    const QVector<ListRow> rows = listRows(
        QStringLiteral("SELECT * FROM Coupons WHERE [Product] LIKE ? ESCAPE '\\' ORDER BY [ID] LIMIT 1"), {containing(text)});
    if (rows.isEmpty()) return false;
    row = rows.first();
    return true;
}

// Gives the ingredient lines of the first stored recipe with this title. On true there are exactly
// 18 entries, with Ingredient1 at index 0; a column that is absent or empty gives an empty entry,
// so positions do not shift. On false the list is empty.
bool clsCoupon::RecipeIngredientLines(const QString& title, QStringList& lines) {
    lines.clear();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Recipie WHERE [Title] = ? ORDER BY rowid LIMIT 1"), cn(),
            ado::adOpenForwardOnly, ado::adLockReadOnly, -1, {title});
    if (rs.isEOF()) return false;
    for (int i = 1; i <= 18; ++i) {
        const QString field = QStringLiteral("Ingredient") + QString::number(i);
        lines << (rs.HasField(field) ? rs.TextOrEmpty(field) : QString());
    }
    return true;
}

// A coupon counts from the first instant of its day, and the comparison is strict: one expiring
// today is included if moment is this morning at eight, but not if it is today's midnight. Coupons
// that never expire or whose text is no date are left out.
QVector<clsCoupon::ListRow> clsCoupon::ExpiringBefore(const QDateTime& moment) {
    QVector<ListRow> rows;
    for (ListRow& row : AllCoupons()) {
        const QDate day = vb::ParseDate(row.expiration);
        if (row.expiration != QLatin1String("Never") && day.isValid() && QDateTime(day, QTime(0, 0)) < moment)
            rows.push_back(std::move(row));
    }
    return rows;
}

// Only marks the coupons, all of them or none; their rows and tree nodes stay until AutoPurge
// runs. A failure reaches the caller.
void clsCoupon::MarkCouponsForPurge(const QVector<qint64>& ids) {
    ado::InTransaction(cn(), [&] {
        // coupons marked for purging
        for (qint64 id : ids) cn().Execute(ado::Write::Purge, QStringLiteral("UPDATE Coupons SET [MarkForPurge] = 1 WHERE [ID] = ?"), {id});
    });
}

void* clsCoupon::GetPendingExpirations(int, bool) { return nullptr; }
