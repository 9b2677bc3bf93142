-- A small household for the report tests: products in and out of the inventory, coupons,
-- a current shopping list of two stores with a saved list beside it, a store's aisle map,
-- a message and a recipe.
INSERT INTO Product (Manufacturer, Name, Size, Category, Cost, lastpurchasedquantity, LastPurchasedDate) VALUES
  ('Kellogg''s', 'Corn Flakes', '18 oz', 'Cereal', 3.49, '1', '2024-03-02'),
  ('Kellogg''s', 'Raisin Bran', '20 oz', 'Cereal', 4.19, '2', '1950-01-01'),
  ('Dole', 'Bananas', '1 lb', 'Produce', 0.59, '3', '2024-03-05'),
  ('Barilla', 'Spaghetti', '16 oz', 'Pasta', 1.79, '1 1/2', '2024-02-20'),
  ('Any', 'Milk', '1 gal', 'Dairy', 3.99, '1', '2024-03-06'),
  ('Tillamook', 'Cheddar Wheel', '20 lb', 'Dairy', 1249, '1', '1899-12-30'),
  ('Dole', 'Pineapple', 'each', 'Produce', 2.5, NULL, NULL);
INSERT INTO Coupons (Manufacturer, Product, Size, Value, Expiration, Quantity, MarkForPurge) VALUES
  ('Kellogg''s', 'Corn Flakes', '18 oz', '0.75', '2024-04-30', '1', 0),
  ('Dole', 'Bananas', '1 lb', '0.25', '2024-03-31', '1', 1),
  ('Kellogg''s', 'Raisin Bran', '20 oz', '1', 'Never', '2', 0),
  ('Barilla', 'Spaghetti', '16 oz', 'Free', '2024-05-15', '1', 0);
INSERT INTO ShopList (Name, Store, Dates, ItemName, ItemQuantity, ItemManufacturer, ItemSize, ItemStyle, ItemCost, IsCurrent, ShopOrder, ShopIsle) VALUES
  ('Weekly', 'Safeway', 'None', 'Bananas', '6', 'Dole', '1 lb', 'Produce', 0.59, 1, 1, '1 - Produce'),
  ('Weekly', 'Safeway', 'None', 'Milk', '1', 'Any', '1 gal', 'Dairy', 3.99, 1, 12, '12 - Dairy'),
  ('Weekly', 'Safeway', 'None', 'Corn Flakes', '1', 'Kellogg''s', '18 oz', 'Cereal', 3.49, 1, 5, '5 - Cereal'),
  ('Weekly', 'Safeway', 'None', 'Cheddar Cheese', '2', 'Tillamook', '8 oz', 'Dairy', 2.5, 1, 12, '12 - Dairy'),
  ('Weekly', 'Any', 'None', 'Spaghetti', '1 1/2', 'Barilla', '16 oz', 'Pasta', 1.79, 1, 0, 'Not Given'),
  ('Weekly', 'Safeway', 'None', 'Apples', '4', 'Any', 'each', 'produce', 0.8, 1, 1, '1 - Produce'),
  ('Party', 'Safeway', '2024-03-09', 'Chips', '2', 'Lay''s', '10 oz', 'Snacks', 3, 0, 0, NULL);
INSERT INTO IsleMap (Store, ItemCategory, Isle, IsleOrder) VALUES
  ('Safeway', 'Dairy', '12 - Dairy', 12),
  ('Safeway', 'Produce', '1 - Produce', 1),
  ('Safeway', 'Cereal', '5 - Cereal', 5),
  ('Kroger', 'Dairy', '3', 3);
INSERT INTO Messages (Title, Body, Date, Type, ReminderTime) VALUES
  ('Mom''s Birthday', 'Order the cake from the bakery on Elm Street by Tuesday.
Pick up candles and a card on the way home, and ask Sam to bring the folding chairs.', '2024-03-14', 2, 0),
  ('Freezer', 'Defrost the freezer.', '2024-03-20', 2, 0);
INSERT INTO Recipie (Title, Course, Style, PrepTime, Servings, Ingredient1, Ingredient2, Ingredient3, Ingredient4,
                     Ingredient5, Ingredient6, Ingredient7, Ingredient8, Instructions, CookbookName, ImageFile) VALUES
  ('Grandma''s Banana Bread', 'Desert', 'Baking,Breakfast', '1 hr 15 mins.', '8',
   '      3%%each%%ripe bananas%%mashed', '    1/3%%cup%%butter%%melted', '      1%%tsp%%baking soda',
   '      1%%pinch%%salt', '    3/4%%cup%%sugar', '      1%%each%%egg%%beaten', '      1%%tsp%%vanilla extract',
   '  1 1/2%%cup%%all-purpose flour',
   'Preheat the oven to 350 F and butter a 4 x 8 inch loaf pan.~In a mixing bowl, mash the ripe bananas with a fork until smooth. Stir the melted butter into the mashed bananas.~Mix in the baking soda and salt. Stir in the sugar, beaten egg and vanilla extract. Mix in the flour.~Pour the batter into the prepared loaf pan. Bake for 50 minutes to 1 hour, until a tester inserted into the center comes out clean.~Remove from the oven and let cool in the pan for a few minutes. Then remove the banana bread from the pan and let cool completely before serving.',
   'General', '');
