-- The handheld exchange databases in the common application-data folder: Shoplist.mdb
-- (table List) and Costing.mdb (tables Costing and Store). One script lays down either
-- file; each program uses only its own tables.
-- Text columns compare without regard to case; Yes/No columns hold 0/1; dates are ISO text.
PRAGMA user_version = 1;

-- Shoplist.mdb: the items of the lists sent to the handheld. ID is the ShopList.ID the item
-- came from. ItemPurchaseDate is a day, 'yyyy-MM-dd': the export day, then the purchase day
-- once the handheld marked the item purchased.
CREATE TABLE List (
    ID                   INTEGER,
    ListName             TEXT COLLATE NOCASE,
    ListItemQuantity     INTEGER DEFAULT 0,
    ListItemManufacturer TEXT COLLATE NOCASE,
    ListItem             TEXT COLLATE NOCASE,
    ListItemCategory     TEXT COLLATE NOCASE,
    ListItemPurchased    INTEGER NOT NULL DEFAULT 0,
    ItemCost             NUMERIC DEFAULT 0,
    ItemPurchaseDate     TEXT COLLATE NOCASE
);
CREATE INDEX idxListListName ON List (ListName);
CREATE INDEX idxListListItemPurchased ON List (ListItemPurchased);

-- Costing.mdb: product prices exchanged with the handheld ("Any" = no manufacturer chosen).
CREATE TABLE Costing (
    product      TEXT COLLATE NOCASE,
    Manufacturer TEXT COLLATE NOCASE,
    Size         TEXT COLLATE NOCASE,
    Store        TEXT COLLATE NOCASE,
    ItemCost     NUMERIC DEFAULT 0
);
CREATE INDEX idxCostingProduct ON Costing (product, Manufacturer, Size);

-- Costing.mdb: the stores offered on the handheld.
CREATE TABLE Store (
    Name TEXT COLLATE NOCASE
);
CREATE INDEX idxStoreName ON Store (Name);

-- Costing.mdb: the rows the last costing synchronisation sent to the handheld, so that the next
-- one tells a price changed on the handheld from one sent and returned unchanged, and a product
-- deleted on the desktop since from one new on the handheld.
CREATE TABLE Sent (
    product      TEXT COLLATE NOCASE,
    Manufacturer TEXT COLLATE NOCASE,
    Size         TEXT COLLATE NOCASE,
    ItemCost     NUMERIC DEFAULT 0
);
CREATE INDEX idxSentProduct ON Sent (product, Manufacturer, Size);
