-- Reference rows the suite ships with.

-- The cookbook that takes in the recipes of a removed cookbook and opens at first start.
INSERT INTO CookBook (Name, Specialty) VALUES ('General', 'None');

-- The category of a recipe filed nowhere else.
INSERT INTO RecipieCategory (Name) VALUES ('General');
