-- The common kitchen measures a new database starts with: the measure words recipes write, each
-- with its full name, and the conversion chart between the full names.

INSERT INTO Abbreviation (Abbreviation, Description) VALUES
    ('tsp', 'teaspoon'), ('t', 'teaspoon'), ('ts', 'teaspoon'), ('teaspoons', 'teaspoon'),
    ('tbsp', 'tablespoon'), ('T', 'tablespoon'), ('tb', 'tablespoon'), ('tbs', 'tablespoon'),
    ('tablespoons', 'tablespoon'),
    ('cup', 'cup'), ('c', 'cup'), ('cups', 'cup'),
    ('pint', 'pint'), ('pt', 'pint'), ('pints', 'pint'),
    ('quart', 'quart'), ('qt', 'quart'), ('quarts', 'quart'),
    ('gallon', 'gallon'), ('gal', 'gallon'), ('ga', 'gallon'), ('gallons', 'gallon'),
    ('fl oz', 'fluid ounce'), ('fl', 'fluid ounce'),
    ('ml', 'milliliter'), ('l', 'liter'),
    ('oz', 'ounce'), ('lb', 'pound'), ('lbs', 'pound'), ('g', 'gram'), ('kg', 'kilogram'),
    ('pinch', 'pinch'), ('pn', 'pinch'), ('dash', 'dash'), ('ds', 'dash'),
    ('each', 'each'), ('ea', 'each');

-- Each measure's size in a unit of its kind: volumes in pinches (1/16 teaspoon, so that the
-- kitchen's own measures divide exactly), weights in grams. A US cup is 236.5882365 ml.
CREATE TEMP TABLE MeasureSize (Position INTEGER, Name TEXT, Kind TEXT, Size REAL);
INSERT INTO MeasureSize (Position, Name, Kind, Size) VALUES
    (1, 'teaspoon', 'volume', 16),
    (2, 'tablespoon', 'volume', 48),
    (3, 'cup', 'volume', 768),
    (4, 'pint', 'volume', 1536),
    (5, 'quart', 'volume', 3072),
    (6, 'gallon', 'volume', 12288),
    (7, 'fluid ounce', 'volume', 96),
    (8, 'milliliter', 'volume', 768 / 236.5882365),
    (9, 'liter', 'volume', 768000 / 236.5882365),
    (10, 'ounce', 'weight', 28.349523125),
    (11, 'pound', 'weight', 453.59237),
    (12, 'gram', 'weight', 1),
    (13, 'kilogram', 'weight', 1000),
    (14, 'pinch', 'volume', 1),
    (15, 'dash', 'volume', 2),
    (16, 'each', 'count', 1);

-- One chart cell per pair, column by column as the chart saves it: how many column units make
-- one row unit; 0 between measures of different kinds.
INSERT INTO Conversion (RowIndex, RowDescription, ColumnIndex, ColumnDescription, ConversionConstant)
SELECT r.Position, r.Name, c.Position, c.Name, CASE WHEN r.Kind = c.Kind THEN r.Size / c.Size ELSE 0 END
FROM MeasureSize AS c, MeasureSize AS r
ORDER BY c.Position, r.Position;

DROP TABLE MeasureSize;
