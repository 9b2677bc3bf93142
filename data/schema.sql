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
CREATE INDEX idxRecipieCookbookName ON Recipie (CookbookName, Title);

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
-- date) means the product is not in the household inventory.
CREATE TABLE Product (
    ID                    INTEGER PRIMARY KEY AUTOINCREMENT,
    Manufacturer          TEXT COLLATE NOCASE,
    Name                  TEXT COLLATE NOCASE,
    Size                  TEXT COLLATE NOCASE,
    Category              TEXT COLLATE NOCASE,
    Cost                  NUMERIC DEFAULT 0,
    lookout               INTEGER NOT NULL DEFAULT 0,
    lastpurchasedquantity TEXT COLLATE NOCASE,
    LastPurchasedDate     TEXT,
    TimesPurchased        INTEGER DEFAULT 0,
    Barcode               TEXT COLLATE NOCASE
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

------------------------------------------------------------------------------------------
-- Recipe browsing
------------------------------------------------------------------------------------------

-- How often recipes of each category went onto a shopping list or a meal.
CREATE TABLE History (
    Category  TEXT COLLATE NOCASE,
    TimesUsed INTEGER DEFAULT 0
);
CREATE INDEX idxHistoryCategory ON History (Category);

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

-- Food items of the USDA nutrient database with their nutrient amounts and two household
-- measures with their weights in grams. Any amount may be empty.
CREATE TABLE Nutrition (
    NDB_No                    TEXT COLLATE NOCASE,
    Item                      TEXT COLLATE NOCASE,
    Calories                  REAL,
    Protein                   REAL,
    Carbohyrdates             REAL,
    Dietary_fibre             REAL,
    ash                       REAL,
    Calcium                   REAL,
    Iron                      REAL,
    Sodium                    REAL,
    Potassium                 REAL,
    magnesium                 REAL,
    zinc                      REAL,
    copper                    REAL,
    Thiamin                   REAL,
    Riboflavin                REAL,
    Niacin                    REAL,
    Vitamin_B6                REAL,
    vitamin_b12               REAL,
    Vitamin_a                 REAL,
    Vitamin_C                 REAL,
    Vitamin_e                 REAL,
    saturated_fat             REAL,
    Monounsqaturated_fat      REAL,
    Polyunsaturated_Fat       REAL,
    Cholesterol               REAL,
    Gram_Weight_1_Description TEXT COLLATE NOCASE,
    Gram_Weight_1             REAL,
    Gram_Weight_2_Description TEXT COLLATE NOCASE,
    Gram_Weight_2             REAL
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
