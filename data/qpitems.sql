-- QPItems.mdb, the diet-points diary's own database (kept beside the program).
-- Text columns compare without regard to case; Yes/No columns hold 0/1; dates are ISO text.
PRAGMA user_version = 1;

-- One row per day of the diary with the points allotted to the day and to each meal, and
-- the activity credit earned. InfoDate is the day, 'yyyy-MM-dd'.
CREATE TABLE DailyInfo (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    InfoDate        TEXT COLLATE NOCASE,
    DailyTotal      INTEGER DEFAULT 0,
    BreakfastPoints INTEGER DEFAULT 0,
    LunchPoints     INTEGER DEFAULT 0,
    DinnerPoints    INTEGER DEFAULT 0,
    SnackPoints     INTEGER DEFAULT 0,
    ActivityCredit  INTEGER DEFAULT 0
);
CREATE INDEX idxDailyInfoInfoDate ON DailyInfo (InfoDate);

-- One row per food eaten at one meal of one day (DailyInfoID = DailyInfo.ID), with the
-- food's calories, fat and fibre as they stood when it was added. ItemPVSynch is 1 once
-- the food was copied into the main program's meal plan.
CREATE TABLE ItemData (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemName     TEXT COLLATE NOCASE,
    DailyInfoID  INTEGER,
    DailyMeal    TEXT COLLATE NOCASE,
    ItemCalories REAL,
    ItemFat      REAL,
    ItemFiber    REAL,
    ItemPVSynch  INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX idxItemDataDailyInfoID ON ItemData (DailyInfoID, DailyMeal);
CREATE INDEX idxItemDataItemName ON ItemData (ItemName);
