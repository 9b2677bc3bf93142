-- Pantrova database. Text columns compare without regard to case; Yes/No columns hold 0/1;
-- money is kept as NUMERIC to four places. Column names are kept exactly as the programs
-- spell them, misspellings included (Recipie, Desert, Carbohyrdates ...).
-- Dates are ISO text: 'yyyy-MM-dd' for a day, 'yyyy-MM-dd HH:mm:ss' where a time is kept.
-- Each date column says which form it holds. Columns that may also hold a word in place of
-- a date ("None") say so.
PRAGMA user_version = 1;

------------------------------------------------------------------------------------------
-- Recipes and cookbooks
------------------------------------------------------------------------------------------

-- One recipe per row. A recipe is known everywhere by its title; Style lists its categories
-- separated by commas; each IngredientN holds quantity%%measure%%item[%%preparation].
CREATE TABLE Recipie (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Title         TEXT COLLATE NOCASE,
    Course        TEXT COLLATE NOCASE,
    Style         TEXT COLLATE NOCASE,
    PrepTime      TEXT COLLATE NOCASE,
    Servings      TEXT COLLATE NOCASE,
    Ingredient1   TEXT COLLATE NOCASE,
    Ingredient2   TEXT COLLATE NOCASE,
    Ingredient3   TEXT COLLATE NOCASE,
    Ingredient4   TEXT COLLATE NOCASE,
    Ingredient5   TEXT COLLATE NOCASE,
    Ingredient6   TEXT COLLATE NOCASE,
    Ingredient7   TEXT COLLATE NOCASE,
    Ingredient8   TEXT COLLATE NOCASE,
    Ingredient9   TEXT COLLATE NOCASE,
    Ingredient10  TEXT COLLATE NOCASE,
    Ingredient11  TEXT COLLATE NOCASE,
    Ingredient12  TEXT COLLATE NOCASE,
    Ingredient13  TEXT COLLATE NOCASE,
    Ingredient14  TEXT COLLATE NOCASE,
    Ingredient15  TEXT COLLATE NOCASE,
    Ingredient16  TEXT COLLATE NOCASE,
    Ingredient17  TEXT COLLATE NOCASE,
    Ingredient18  TEXT COLLATE NOCASE,
    Ingredient19  TEXT COLLATE NOCASE,
    Ingredient20  TEXT COLLATE NOCASE,
    Instructions  TEXT COLLATE NOCASE,
    Favorite      INTEGER NOT NULL DEFAULT 0,
    CookbookName  TEXT COLLATE NOCASE,
    TimesUsed     INTEGER DEFAULT 0,
    ImageFile     TEXT COLLATE NOCASE
);
CREATE INDEX idxRecipieTitle ON Recipie (Title);
-- Covers the cookbook trees' reads (title, course, favourite mark, categories) without the wide rows.
CREATE INDEX idxRecipieCookbookName ON Recipie (CookbookName, Title, Course, Favorite, Style);

-- The recipe search index: Title and the ingredient lines (joined by line breaks) cut into
-- three-letter pieces, so that a "contains" search reads only the recipes holding every piece
-- of its text (the index keeps which column holds a piece, not where: a third of the size).
-- Pieces are kept as written; a search asks for each letter in both cases, as LIKE compares.
-- The index keeps no copy of the text (its content is the view below); the triggers keep it
-- in step with every program that writes recipes. Larderly builds it at start-up in a
-- database made before it existed, from the text between the two marker lines.
-- search index: begin
CREATE VIEW RecipieSearchText AS
    SELECT ID, Title,
        IFNULL(Ingredient1, '') || char(10) || IFNULL(Ingredient2, '') || char(10) || IFNULL(Ingredient3, '') || char(10) || IFNULL(Ingredient4, '') || char(10) ||
        IFNULL(Ingredient5, '') || char(10) || IFNULL(Ingredient6, '') || char(10) || IFNULL(Ingredient7, '') || char(10) || IFNULL(Ingredient8, '') || char(10) ||
        IFNULL(Ingredient9, '') || char(10) || IFNULL(Ingredient10, '') || char(10) || IFNULL(Ingredient11, '') || char(10) || IFNULL(Ingredient12, '') || char(10) ||
        IFNULL(Ingredient13, '') || char(10) || IFNULL(Ingredient14, '') || char(10) || IFNULL(Ingredient15, '') || char(10) || IFNULL(Ingredient16, '') || char(10) ||
        IFNULL(Ingredient17, '') || char(10) || IFNULL(Ingredient18, '') || char(10) || IFNULL(Ingredient19, '') || char(10) || IFNULL(Ingredient20, '') AS Ingredients
    FROM Recipie;
CREATE VIRTUAL TABLE RecipieSearch USING fts5(Title, Ingredients, content = 'RecipieSearchText',
    content_rowid = 'ID', tokenize = 'trigram case_sensitive 1', detail = 'column');
CREATE TRIGGER RecipieSearchInsert AFTER INSERT ON Recipie BEGIN
    INSERT INTO RecipieSearch (rowid, Title, Ingredients) VALUES (new.ID, new.Title,
        IFNULL(new.Ingredient1, '') || char(10) || IFNULL(new.Ingredient2, '') || char(10) || IFNULL(new.Ingredient3, '') || char(10) || IFNULL(new.Ingredient4, '') || char(10) ||
        IFNULL(new.Ingredient5, '') || char(10) || IFNULL(new.Ingredient6, '') || char(10) || IFNULL(new.Ingredient7, '') || char(10) || IFNULL(new.Ingredient8, '') || char(10) ||
        IFNULL(new.Ingredient9, '') || char(10) || IFNULL(new.Ingredient10, '') || char(10) || IFNULL(new.Ingredient11, '') || char(10) || IFNULL(new.Ingredient12, '') || char(10) ||
        IFNULL(new.Ingredient13, '') || char(10) || IFNULL(new.Ingredient14, '') || char(10) || IFNULL(new.Ingredient15, '') || char(10) || IFNULL(new.Ingredient16, '') || char(10) ||
        IFNULL(new.Ingredient17, '') || char(10) || IFNULL(new.Ingredient18, '') || char(10) || IFNULL(new.Ingredient19, '') || char(10) || IFNULL(new.Ingredient20, ''));
END;
CREATE TRIGGER RecipieSearchDelete AFTER DELETE ON Recipie BEGIN
    INSERT INTO RecipieSearch (RecipieSearch, rowid, Title, Ingredients) VALUES ('delete', old.ID, old.Title,
        IFNULL(old.Ingredient1, '') || char(10) || IFNULL(old.Ingredient2, '') || char(10) || IFNULL(old.Ingredient3, '') || char(10) || IFNULL(old.Ingredient4, '') || char(10) ||
        IFNULL(old.Ingredient5, '') || char(10) || IFNULL(old.Ingredient6, '') || char(10) || IFNULL(old.Ingredient7, '') || char(10) || IFNULL(old.Ingredient8, '') || char(10) ||
        IFNULL(old.Ingredient9, '') || char(10) || IFNULL(old.Ingredient10, '') || char(10) || IFNULL(old.Ingredient11, '') || char(10) || IFNULL(old.Ingredient12, '') || char(10) ||
        IFNULL(old.Ingredient13, '') || char(10) || IFNULL(old.Ingredient14, '') || char(10) || IFNULL(old.Ingredient15, '') || char(10) || IFNULL(old.Ingredient16, '') || char(10) ||
        IFNULL(old.Ingredient17, '') || char(10) || IFNULL(old.Ingredient18, '') || char(10) || IFNULL(old.Ingredient19, '') || char(10) || IFNULL(old.Ingredient20, ''));
END;
CREATE TRIGGER RecipieSearchUpdate AFTER UPDATE OF ID, Title, Ingredient1, Ingredient2, Ingredient3, Ingredient4, Ingredient5, Ingredient6, Ingredient7, Ingredient8, Ingredient9, Ingredient10, Ingredient11, Ingredient12, Ingredient13, Ingredient14, Ingredient15, Ingredient16, Ingredient17, Ingredient18, Ingredient19, Ingredient20 ON Recipie BEGIN
    INSERT INTO RecipieSearch (RecipieSearch, rowid, Title, Ingredients) VALUES ('delete', old.ID, old.Title,
        IFNULL(old.Ingredient1, '') || char(10) || IFNULL(old.Ingredient2, '') || char(10) || IFNULL(old.Ingredient3, '') || char(10) || IFNULL(old.Ingredient4, '') || char(10) ||
        IFNULL(old.Ingredient5, '') || char(10) || IFNULL(old.Ingredient6, '') || char(10) || IFNULL(old.Ingredient7, '') || char(10) || IFNULL(old.Ingredient8, '') || char(10) ||
        IFNULL(old.Ingredient9, '') || char(10) || IFNULL(old.Ingredient10, '') || char(10) || IFNULL(old.Ingredient11, '') || char(10) || IFNULL(old.Ingredient12, '') || char(10) ||
        IFNULL(old.Ingredient13, '') || char(10) || IFNULL(old.Ingredient14, '') || char(10) || IFNULL(old.Ingredient15, '') || char(10) || IFNULL(old.Ingredient16, '') || char(10) ||
        IFNULL(old.Ingredient17, '') || char(10) || IFNULL(old.Ingredient18, '') || char(10) || IFNULL(old.Ingredient19, '') || char(10) || IFNULL(old.Ingredient20, ''));
    INSERT INTO RecipieSearch (rowid, Title, Ingredients) VALUES (new.ID, new.Title,
        IFNULL(new.Ingredient1, '') || char(10) || IFNULL(new.Ingredient2, '') || char(10) || IFNULL(new.Ingredient3, '') || char(10) || IFNULL(new.Ingredient4, '') || char(10) ||
        IFNULL(new.Ingredient5, '') || char(10) || IFNULL(new.Ingredient6, '') || char(10) || IFNULL(new.Ingredient7, '') || char(10) || IFNULL(new.Ingredient8, '') || char(10) ||
        IFNULL(new.Ingredient9, '') || char(10) || IFNULL(new.Ingredient10, '') || char(10) || IFNULL(new.Ingredient11, '') || char(10) || IFNULL(new.Ingredient12, '') || char(10) ||
        IFNULL(new.Ingredient13, '') || char(10) || IFNULL(new.Ingredient14, '') || char(10) || IFNULL(new.Ingredient15, '') || char(10) || IFNULL(new.Ingredient16, '') || char(10) ||
        IFNULL(new.Ingredient17, '') || char(10) || IFNULL(new.Ingredient18, '') || char(10) || IFNULL(new.Ingredient19, '') || char(10) || IFNULL(new.Ingredient20, ''));
END;
-- search index: end

-- The recipe categories: the names a recipe's Style may list.
CREATE TABLE RecipieCategory (
    Name TEXT COLLATE NOCASE
);
CREATE INDEX idxRecipieCategoryName ON RecipieCategory (Name);

-- Which course ("Appetizer", "Main Course", "Desert") each recipe category maps to.
CREATE TABLE Course (
    Category TEXT COLLATE NOCASE,
    Course   TEXT COLLATE NOCASE
);
CREATE INDEX idxCourseCategory ON Course (Category);

-- The cookbooks; a recipe names its cookbook in Recipie.CookbookName.
-- Specialty is "None" for an ordinary cookbook.
CREATE TABLE CookBook (
    Name      TEXT COLLATE NOCASE,
    Specialty TEXT COLLATE NOCASE
);
CREATE INDEX idxCookBookName ON CookBook (Name);

------------------------------------------------------------------------------------------
-- Products and sizes
------------------------------------------------------------------------------------------

-- The product catalogue. LastPurchasedDate is a day, 'yyyy-MM-dd'; '1950-01-01' (or no
-- date) means the product is not in the household inventory. UPC_Family is the family part of
-- the product's UPC code.
CREATE TABLE Product (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    Manufacturer          TEXT COLLATE NOCASE,
    Name                  TEXT COLLATE NOCASE,
    Size                  TEXT COLLATE NOCASE,
    Category              TEXT COLLATE NOCASE,
    Cost                  NUMERIC DEFAULT 0,
    lookout               INTEGER NOT NULL DEFAULT 0,
    lastpurchasedquantity TEXT COLLATE NOCASE,
    LastPurchasedDate     TEXT COLLATE NOCASE,
    TimesPurchased        INTEGER DEFAULT 0,
    Barcode               TEXT COLLATE NOCASE,
    UPC_Family            TEXT COLLATE NOCASE
);
CREATE INDEX idxProductName ON Product (Name);
CREATE INDEX idxProductManufacturer ON Product (Manufacturer);
CREATE INDEX idxProductCategory ON Product (Category);
CREATE INDEX idxProductLastPurchasedDate ON Product (LastPurchasedDate);
CREATE INDEX idxProductBarcode ON Product (Barcode);

-- Package sizes and units with their abbreviations.
CREATE TABLE ItemSize (
    Name         TEXT COLLATE NOCASE,
    Abbreviation TEXT COLLATE NOCASE
);
CREATE INDEX idxItemSizeName ON ItemSize (Name);
CREATE INDEX idxItemSizeAbbreviation ON ItemSize (Abbreviation);

-- Manufacturers; UPC_Number is the manufacturer part of a UPC code (characters 2 to 6),
-- '' when none was given. "Any" on a product is a placeholder, not a row here.
CREATE TABLE Manufacturer (
    Name       TEXT COLLATE NOCASE,
    UPC_Number TEXT COLLATE NOCASE
);
CREATE INDEX idxManufacturerName ON Manufacturer (Name);
CREATE INDEX idxManufacturerUPC_Number ON Manufacturer (UPC_Number);

-- Item categories of products, list rows and coupons; the aisle maps place them in aisles.
CREATE TABLE ItemCategory (
    ID   INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT COLLATE NOCASE
);
CREATE INDEX idxItemCategoryName ON ItemCategory (Name);

------------------------------------------------------------------------------------------
-- Stores and aisle maps
------------------------------------------------------------------------------------------

-- The stores; isles counts aisles, counters and freezers included.
CREATE TABLE Store (
    Name      TEXT COLLATE NOCASE,
    isles     INTEGER DEFAULT 0,
    FaxNumber TEXT COLLATE NOCASE
);
CREATE INDEX idxStoreName ON Store (Name);

-- Which aisle of a store holds an item category, with the aisle's walking order
-- (lower first; 0 for mappings read from a store map file).
CREATE TABLE IsleMap (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    Store        TEXT COLLATE NOCASE,
    ItemCategory TEXT COLLATE NOCASE,
    Isle         TEXT COLLATE NOCASE,
    IsleOrder    INTEGER DEFAULT 0
);
CREATE INDEX idxIsleMapStore ON IsleMap (Store, ItemCategory);
CREATE INDEX idxIsleMapItemCategory ON IsleMap (ItemCategory, Isle);

-- Single products that a store shelves apart from their category, with their aisle.
CREATE TABLE AlternateIsleMap (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    StoreName        TEXT COLLATE NOCASE,
    ItemName         TEXT COLLATE NOCASE,
    ItemManufacturer TEXT COLLATE NOCASE,
    StoreIsle        TEXT COLLATE NOCASE,
    StoreIsleOrder   INTEGER DEFAULT 0
);
CREATE INDEX idxAlternateIsleMapStoreName ON AlternateIsleMap (StoreName, ItemName);
CREATE INDEX idxAlternateIsleMapItemName ON AlternateIsleMap (ItemName);

------------------------------------------------------------------------------------------
-- Shopping lists
------------------------------------------------------------------------------------------

-- Every item of every shopping list, one row per item. Dates is the list's planned day,
-- 'yyyy-MM-dd', or the word "None". Store and ItemManufacturer hold "Any" when none was chosen.
CREATE TABLE ShopList (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    Name             TEXT COLLATE NOCASE,
    Store            TEXT COLLATE NOCASE,
    Dates            TEXT COLLATE NOCASE,
    ItemName         TEXT COLLATE NOCASE,
    ItemQuantity     TEXT COLLATE NOCASE,
    ItemManufacturer TEXT COLLATE NOCASE,
    ItemSize         TEXT COLLATE NOCASE,
    ItemStyle        TEXT COLLATE NOCASE,
    ItemCost         NUMERIC DEFAULT 0,
    Coupon           INTEGER NOT NULL DEFAULT 0,
    CouponID         INTEGER DEFAULT 0,
    Recurring        TEXT COLLATE NOCASE,
    IsCurrent        INTEGER NOT NULL DEFAULT 0,
    ItemSource       TEXT COLLATE NOCASE,
    ShopOrder        INTEGER DEFAULT 0,
    ShopIsle         TEXT COLLATE NOCASE,
    PalmSynch        INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxShopListName ON ShopList (Name);
CREATE INDEX idxShopListItemName ON ShopList (ItemName, IsCurrent);
CREATE INDEX idxShopListIsCurrent ON ShopList (IsCurrent, ShopOrder);
CREATE INDEX idxShopListItemStyle ON ShopList (ItemStyle);
CREATE INDEX idxShopListStore ON ShopList (Store);
CREATE INDEX idxShopListRecurring ON ShopList (Recurring);
CREATE INDEX idxShopListCouponID ON ShopList (CouponID);

------------------------------------------------------------------------------------------
-- Meal planning
------------------------------------------------------------------------------------------

-- Planned meals, one row per meal and meal time. Dates is the planned day, 'yyyy-MM-dd',
-- or '' for a meal saved without a day. Course columns hold recipe titles; " " once the
-- recipe was removed.
CREATE TABLE Meal (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Name          TEXT COLLATE NOCASE,
    Meal          TEXT COLLATE NOCASE,
    Category      TEXT COLLATE NOCASE,
    Dates         TEXT COLLATE NOCASE,
    Appetizer     TEXT COLLATE NOCASE,
    MainCourse    TEXT COLLATE NOCASE,
    SideDishOne   TEXT COLLATE NOCASE,
    SideDishTwo   TEXT COLLATE NOCASE,
    SideDishThree TEXT COLLATE NOCASE,
    SideDishfour  TEXT COLLATE NOCASE,
    Desert        TEXT COLLATE NOCASE,
    Favorite      INTEGER NOT NULL DEFAULT 0,
    Cheap         INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxMealName ON Meal (Name);
CREATE INDEX idxMealDates ON Meal (Dates);
CREATE INDEX idxMealCategory ON Meal (Category);
CREATE INDEX idxMealAppetizer ON Meal (Appetizer);
CREATE INDEX idxMealMainCourse ON Meal (MainCourse);
CREATE INDEX idxMealDesert ON Meal (Desert);

-- Which recipe was served to which guest (both by name).
CREATE TABLE GuestServed (
    GuestName  TEXT COLLATE NOCASE,
    RecipeName TEXT COLLATE NOCASE
);
CREATE INDEX idxGuestServedRecipeName ON GuestServed (RecipeName);
CREATE INDEX idxGuestServedGuestName ON GuestServed (GuestName);

-- Meal categories; a meal names its category in Meal.Category ("None" is no row here).
CREATE TABLE MealCategory (
    Category TEXT COLLATE NOCASE
);
CREATE INDEX idxMealCategoryCategory ON MealCategory (Category);

-- Groups of foods ("special items") saved under one name, one row per food; a food is a
-- Nutrition.Item. MealItemComments holds the ID of a Comments row.
CREATE TABLE MealItems (
    MealItemListName TEXT COLLATE NOCASE,
    MealItemName     TEXT COLLATE NOCASE,
    MealItemQuantity INTEGER DEFAULT 0,
    MealItemComments INTEGER DEFAULT 0
);
CREATE INDEX idxMealItemsListName ON MealItems (MealItemListName);
CREATE INDEX idxMealItemsName ON MealItems (MealItemName);

-- Free comments written in the comment editor, known by their ID.
CREATE TABLE Comments (
    ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    Comment TEXT COLLATE NOCASE
);

-- Guests with their e-mail address and a comment; names need not be unique.
CREATE TABLE Guests (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    GuestName    TEXT COLLATE NOCASE,
    GuestEmail   TEXT COLLATE NOCASE,
    GuestComment TEXT COLLATE NOCASE
);
CREATE INDEX idxGuestsGuestName ON Guests (GuestName);

------------------------------------------------------------------------------------------
-- Coupons and delivery offers
------------------------------------------------------------------------------------------

-- Manufacturer coupons. Value is an amount ("0.50") or an offer text ("Free");
-- DiscountDouble is "1" or "0"; Expiration is a day, 'yyyy-MM-dd', or the word "Never";
-- Store is " " when no store was chosen; OwnerList names the list that claimed the coupon.
CREATE TABLE Coupons (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    Manufacturer   TEXT COLLATE NOCASE,
    Product        TEXT COLLATE NOCASE,
    Size           TEXT COLLATE NOCASE,
    Value          TEXT COLLATE NOCASE,
    DiscountDouble TEXT COLLATE NOCASE,
    Expiration     TEXT COLLATE NOCASE,
    Quantity       TEXT COLLATE NOCASE,
    Category       TEXT COLLATE NOCASE,
    Store          TEXT COLLATE NOCASE,
    OwnerList      TEXT COLLATE NOCASE,
    MarkForPurge   INTEGER NOT NULL DEFAULT 0,
    Comments       TEXT COLLATE NOCASE
);
CREATE INDEX idxCouponsManufacturer ON Coupons (Manufacturer, Product);
CREATE INDEX idxCouponsProduct ON Coupons (Product);
CREATE INDEX idxCouponsExpiration ON Coupons (Expiration);
CREATE INDEX idxCouponsStore ON Coupons (Store);
CREATE INDEX idxCouponsOwnerList ON Coupons (OwnerList);
CREATE INDEX idxCouponsMarkForPurge ON Coupons (MarkForPurge);

-- Restaurant-delivery coupons. Expiration is a day, 'yyyy-MM-dd'. ActualValue: 1 when Value
-- is the item's actual value, 0 when it is a discount off the price.
CREATE TABLE Delivery (
    FoodType     TEXT COLLATE NOCASE,
    Restaurant   TEXT COLLATE NOCASE,
    CarryOutOnly INTEGER NOT NULL DEFAULT 0,
    Item         TEXT COLLATE NOCASE,
    Value        NUMERIC DEFAULT 0,
    ActualValue  INTEGER NOT NULL DEFAULT 0,
    Expiration   TEXT COLLATE NOCASE
);
CREATE INDEX idxDeliveryExpiration ON Delivery (Expiration);

------------------------------------------------------------------------------------------
-- Spending
------------------------------------------------------------------------------------------

-- One row per purchase of one product (ItemID = Product.ID). ItemListDate is a day,
-- 'yyyy-MM-dd'. A row whose ItemListName is not empty is pending: it still waits for its
-- cost and store from the receipt. ItemCouponID is the Coupons.ID that was used, 0 for none.
CREATE TABLE SpendHistory (
    SpendID      INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID       INTEGER DEFAULT 0,
    ItemListDate TEXT COLLATE NOCASE,
    ItemListName TEXT COLLATE NOCASE,
    ItemListCost NUMERIC DEFAULT 0,
    ItemStore    TEXT COLLATE NOCASE,
    ItemCouponID INTEGER DEFAULT 0
);
-- Carries the cost so that price histories and spending totals read the index alone.
CREATE INDEX idxSpendHistoryItemID ON SpendHistory (ItemID, ItemListDate, ItemListCost);
CREATE INDEX idxSpendHistoryItemListName ON SpendHistory (ItemListName);
-- Carries product and cost so that a chart over a date range reads the index alone.
CREATE INDEX idxSpendHistoryItemListDate ON SpendHistory (ItemListDate, ItemID, ItemListCost);

------------------------------------------------------------------------------------------
-- Recipe browsing
------------------------------------------------------------------------------------------

-- How often recipes of each category went onto a shopping list or a meal.
CREATE TABLE History (
    Category  TEXT COLLATE NOCASE,
    TimesUsed INTEGER DEFAULT 0
);
CREATE INDEX idxHistoryCategory ON History (Category);

-- Which nutrient item (Nutrition.Item) stands for an ingredient name as recipes write it.
CREATE TABLE IngredientMap (
    RecipeIngredient  TEXT COLLATE NOCASE,
    NutritionItemName TEXT COLLATE NOCASE
);
CREATE INDEX idxIngredientMapRecipeIngredient ON IngredientMap (RecipeIngredient, NutritionItemName);

-- Ingredients that can stand in for another.
CREATE TABLE IngredientSubstitution (
    RecipeIngredient     TEXT COLLATE NOCASE,
    SubstituteIngredient TEXT COLLATE NOCASE
);
CREATE INDEX idxIngredientSubstitutionRecipeIngredient
    ON IngredientSubstitution (RecipeIngredient, SubstituteIngredient);

-- Drink details for the bartender's guide: one row per drink recipe, keyed by the
-- recipe's Recipie.ID; Style is the drink category. TempScale tells the scale of
-- ServingTemp; Rating is the user's mark.
CREATE TABLE Recipies (
    ID          INTEGER PRIMARY KEY,
    Style       TEXT COLLATE NOCASE,
    Glass       TEXT COLLATE NOCASE,
    Category    TEXT COLLATE NOCASE,
    ServingTemp INTEGER DEFAULT 0,
    TempScale   INTEGER DEFAULT 0,
    Favorite    INTEGER NOT NULL DEFAULT 0,
    Rating      INTEGER DEFAULT 0
);
CREATE INDEX idxRecipiesStyle ON Recipies (Style);

------------------------------------------------------------------------------------------
-- Nutrition and measures
------------------------------------------------------------------------------------------

-- The measure conversion chart, one row per cell: one RowDescription unit holds
-- ConversionConstant ColumnDescription units (0 = no factor known).
CREATE TABLE Conversion (
    ID                 INTEGER PRIMARY KEY AUTOINCREMENT,
    RowIndex           INTEGER,
    RowDescription     TEXT COLLATE NOCASE,
    ColumnIndex        INTEGER,
    ColumnDescription  TEXT COLLATE NOCASE,
    ConversionConstant REAL DEFAULT 0
);
CREATE INDEX idxConversionRow ON Conversion (RowDescription, ColumnDescription);
CREATE INDEX idxConversionColumn ON Conversion (ColumnDescription);
CREATE INDEX idxConversionCell ON Conversion (RowIndex, ColumnIndex);

-- Measure abbreviations as ingredient lines write them, with their full names.
CREATE TABLE Abbreviation (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    Abbreviation TEXT COLLATE NOCASE,
    Description  TEXT COLLATE NOCASE
);
CREATE INDEX idxAbbreviationAbbreviation ON Abbreviation (Abbreviation);

-- Food items of the USDA nutrient database (Standard Reference, abbreviated file) with their
-- nutrient amounts per 100 g and two household measures with their weights in grams, in the
-- source's field order; Sugars (total sugars) came later and stands last. Any amount may be
-- empty (NULL). The build fills it (scripts/nutrients.sh).
CREATE TABLE Nutrition (
    NDB_No                    TEXT COLLATE NOCASE,
    Item                      TEXT COLLATE NOCASE,
    Water                     REAL,
    Calories                  REAL,
    Protein                   REAL,
    Total_Fat                 REAL,
    ash                       REAL,
    Carbohyrdates             REAL,
    Dietary_fibre             REAL,
    Calcium                   REAL,
    Iron                      REAL,
    magnesium                 REAL,
    Phosphorus                REAL,
    Potassium                 REAL,
    Sodium                    REAL,
    zinc                      REAL,
    copper                    REAL,
    Manganese                 REAL,
    Selenium                  REAL,
    Vitamin_C                 REAL,
    Thiamin                   REAL,
    Riboflavin                REAL,
    Niacin                    REAL,
    Pantothenic_Acid          REAL,
    Vitamin_B6                REAL,
    Folate                    REAL,
    vitamin_b12               REAL,
    Vitamin_a                 REAL,
    Vitamin_e                 REAL,
    saturated_fat             REAL,
    Monounsqaturated_fat      REAL,
    Polyunsaturated_Fat       REAL,
    Cholesterol               REAL,
    Gram_Weight_1             REAL,
    Gram_Weight_1_Description TEXT COLLATE NOCASE,
    Gram_Weight_2             REAL,
    Gram_Weight_2_Description TEXT COLLATE NOCASE,
    Refuse_Pct                REAL,
    Sugars                    REAL
);
CREATE INDEX idxNutritionItem ON Nutrition (Item);
CREATE INDEX idxNutritionNDB_No ON Nutrition (NDB_No);

------------------------------------------------------------------------------------------
-- Messages and reminders
------------------------------------------------------------------------------------------

-- Messages and reminders, found by title. Date is a day, 'yyyy-MM-dd', or the word "None".
-- Type: 1 reminder, 2 message. ReminderTime: 1 before closing, 2 in 10 minutes,
-- 3 in 1 hour, 4 at its date.
CREATE TABLE Messages (
    Title        TEXT COLLATE NOCASE,
    Body         TEXT COLLATE NOCASE,
    Date         TEXT COLLATE NOCASE,
    Type         INTEGER DEFAULT 0,
    ReminderTime INTEGER DEFAULT 0
);
CREATE INDEX idxMessagesTitle ON Messages (Title);
CREATE INDEX idxMessagesDate ON Messages (Date);
CREATE INDEX idxMessagesReminderTime ON Messages (ReminderTime);

------------------------------------------------------------------------------------------
-- The program's own upkeep
------------------------------------------------------------------------------------------

-- Values the start-up upkeep keeps in the file, one row each, found by name: the rule the
-- stored names were last brought to, and what that work has to tell the user until it is told.
-- A file from before the table gets it from the upkeep that first writes there.
CREATE TABLE Upkeep (
    Name  TEXT COLLATE NOCASE,
    Value TEXT COLLATE NOCASE
);
