#pragma once
// The settings store of the main program: one member per value of section "Settings" of
// the application "Pantrova". Nothing is kept in memory: every read looks the value up
// again (so values other programs of the suite write are seen at once) and every write
// stores at once. An absent value gives the member's default and is not created by the
// read. A stored text that does not convert to the member's type (no number, out of range)
// gives the member's default, and the user is told once which setting holds it and what is
// used instead (SettingsStore::ConvertedOr).
//
// Types: Boolean reads "True"/"False" in any letter case or a number (0 is False) and
// writes "True"/"False"; Integer (-32768..32767) and Long (32-bit) read a number rounded
// half to even and write decimal digits (an Integer write out of range raises overflow and
// stores nothing); text is stored as it stands.
//
// Use the one instance, modGlobals::Registry().
#include <QString>
#include <QVariant>

class clsRegistry {
public:
    clsRegistry() = default;
    clsRegistry(const clsRegistry&) = delete;
    clsRegistry& operator=(const clsRegistry&) = delete;

    // The section every member reads and writes.
    static QString Section() { return QStringLiteral("Settings"); }

    // Window positions: set FormSettingName to the window's name, then read or write its
    // values "<name>-Top", "<name>-Height", "<name>-Width" and "<name>-Left" (Long, default 0).
    void FormSettingName(const QString& name) { m_formSettingName = name; }
    int FormTop() const;
    void FormTop(int value);
    int FormHeight() const;
    void FormHeight(int value);
    int FormWidth() const;
    void FormWidth(int value);
    int FormLeft() const;
    void FormLeft(int value);

    // "CUR_LIST_FNT" (text, default empty)
    QVariant CurrentListFont() const;
    void CurrentListFontWrite(const QString& value);
    // "CUR_LIST_FNT_CLR" (text, default empty)
    QVariant CurrentListFontColor() const;
    void CurrentListFontColorWrite(const QString& value);
    // "DATE_DISPLAY" (text, default "mm/dd/yyyy")
    QVariant DateDisplayFormat() const;
    void DateDisplayFormatWrite(const QString& value);
    // "MAIN_TOOLBAR" (text, default empty)
    QVariant MainToolbar() const;
    // "SC_AVAILABLE" (Boolean, default False)
    bool SpellCheckAvailable() const;
    void SpellCheckAvailable(bool value);
    // "DICT_PATH" (text, default program folder + "/dictionary.dic")
    QString DictionaryPath() const;
    void DictionaryPath(const QString& value);
    // "HELP_FILE" (text, default program folder + "/Larderly.chm")
    QString HelpFile() const;
    void HelpFile(const QString& value);
    // "FILE_FORMAT" (Long, default 2)
    int EmailFileFormat() const;
    void EmailFileFormat(int value);
    // "FILE_PLACE" (Long, default 2)
    int EmailFilePlacement() const;
    void EmailFilePlacement(int value);
    // "DB_PATH" (text, default program folder + "/Pantrova.mdb")
    QString DatabasePath() const;
    void DatabasePath(const QString& value);
    // "QV_OPTIONS" (text, default empty)
    QString QuickViewOptions() const;
    void QuickViewOptions(const QString& value);
    // "Include_Default_Client" (Boolean, default False)
    bool IncludeDefaultAddress() const;
    void IncludeDefaultAddress(bool value);
    // "EXPORT_PATH" (text, default program folder + "/Export")
    QString ExportFilePath() const;
    void ExportFilePath(const QString& value);
    // "EXPORT_ON_MRU" (Boolean, default True)
    bool AddExportsToMRU() const;
    void AddExportsToMRU(bool value);
    // "Palm_Installed" (Boolean, default False)
    bool PalmAppsInstalled() const;
    // "PalmCostingInstall" (Boolean, default False)
    bool PalmCostingInstalled() const;
    void PalmCostingInstalled(bool value);
    // "PalmShoppingInstall" (Boolean, default False)
    bool PalmShoplistInstalled() const;
    void PalmShoplistInstalled(bool value);
    // "MESSAGE_VIEW" (text, default "3")
    QVariant MessageView() const;
    void MessageViewWrite(const QString& value);
    // The same value as the list view's number (Integer), as the message list takes it.
    int MessageViewNumber() const;
    // "LIST_PREVIEW" (Boolean, default True)
    bool AlwaysPrintPreview() const;
    void AlwaysPrintPreview(bool value);
    // "INV_PROMPT" (Boolean, default False)
    bool PromptBeforeInventoryAdd() const;
    void PromptBeforeInventoryAdd(bool value);
    // "CAT_PROMPT" (Boolean, default True)
    bool PromptOnMultiCategory() const;
    void PromptOnMultiCategory(bool value);
    // "PRINT_COUPONLIST" (Boolean, default True)
    bool PrintCouponWithShoplist() const;
    void PrintCouponWithShoplist(bool value);
    // "DEFAULT_FAX" (text, default empty)
    QString DefaultFaxStore() const;
    void DefaultFaxStore(const QString& value);
    // "FAX_NAME" (text, default empty)
    QString FaxName() const;
    void FaxName(const QString& value);
    // "ShowCostAlternative" (Boolean, default True)
    bool ShowCostAlternative() const;
    void ShowCostAlternative(bool value);
    // "PRINT_BACKGROUND" (text, default empty)
    QVariant PrintBackground() const;
    void PrintBackgroundWrite(const QString& value);
    // "REPORT_BACKUP" (Boolean, default True)
    bool SaveReportCopy() const;
    void SaveReportCopy(bool value);
    // "REPORT_BACKUP_DIRECTORY" (text, default program folder)
    QString SaveReportDirectory() const;
    void SaveReportDirectory(const QString& value);
    // "START_COOKBOOK" (text, default "General")
    QString StartupCookbook() const;
    void StartupCookbook(const QString& value);
    // "ALLOW_CONVERT" (text, default empty): AllowConversionWrite stores "N" when the value
    // is empty or exactly "Y", otherwise "Y".
    QVariant AllowConversion() const;
    void AllowConversionWrite();
    // "ALLOW_EXPLODE" (Boolean, default True)
    bool AllowExplode() const;
    void AllowExplode(bool value);
    // "EXPLODE_RATE" (Integer, default 500)
    int ExplodeRate() const;
    void ExplodeRate(int value);
    // "COMBO_COMPLETE" (Boolean, default True)
    bool ComboAutoComplete() const;
    void ComboAutoComplete(bool value);
    // "FORM_COMPLETE" (Boolean, default True)
    bool FormAutoComplete() const;
    void FormAutoComplete(bool value);
    // "LV_BANDS" (Boolean, default False)
    bool UseBackgroundBands() const;
    void UseBackgroundBands(bool value);
    // "EXPIRE_DAYS" (Integer, default 14)
    int CouponExpireDays() const;
    void CouponExpireDays(int value);
    // "EXPIRE_NOTIFICATION" (Boolean, default False)
    bool CouponExpireNofication() const;
    void CouponExpireNofication(bool value);
    // "EXPIRE_ACTION" (Long, default 3)
    int CouponExpiredAction() const;
    void CouponExpiredAction(int value);
    // "EXPIRE_REPORT" (Boolean, default False)
    bool DisplayExpiredReport() const;
    void DisplayExpiredReport(bool value);
    // "COUPON_REMINDER" (Boolean, default True)
    bool CouponAddReminder() const;
    void CouponAddReminder(bool value);
    // "INVENTORY_EXPIRES" (Boolean, default True)
    bool ConsiderInventoryEmpty() const;
    void ConsiderInventoryEmpty(bool value);
    // "INVENTORY_DAYS" (Integer, default 30)
    int InventoryDays() const;
    void InventoryDays(int value);
    // "INVENTORY_NEXT" (Boolean, default True)
    bool InventoryOnNextList() const;
    void InventoryOnNextList(bool value);
    // "INVENTORY_NOTIFY" (Boolean, default True)
    bool InventoryNotifyEmpty() const;
    void InventoryNotifyEmpty(bool value);
    // "INVENTORY_REMOVE" (Boolean, default True)
    bool InventoryRemoveEmpty() const;
    void InventoryRemoveEmpty(bool value);
    // "DOCK_MEASURES" (Boolean, default False)
    bool DockMeasurements() const;
    void DockMeasurementsSet(bool value);
    // "ALT_INGREDIENT" (Boolean, default False)
    bool IngredientAlternatives() const;
    void IngredientAlternatives(bool value);
    // "LOW_SODIUM" (Boolean, default False)
    bool LowerSodium() const;
    void LowerSodium(bool value);
    // "LOW_CALORIES" (Boolean, default False)
    bool LowerCalories() const;
    void LowerCalories(bool value);
    // "LOW_FAT" (Boolean, default False)
    bool LowerFat() const;
    void LowerFat(bool value);
    // "LOW_CHOLESTEROL" (Boolean, default False)
    bool LowerCholesterol() const;
    void LowerCholesterol(bool value);
    // "HI_CALCIUM" (Boolean, default False)
    bool HigherCalcium() const;
    void HigherCalcium(bool value);
    // "HI_IRON" (Boolean, default False)
    bool HigherIron() const;
    void HigherIron(bool value);
    // "HI_VITC" (Boolean, default False)
    bool HigherVitaminC() const;
    void HigherVitaminC(bool value);
    // "SAVE_QS" (Boolean, default False)
    bool SaveQuickSearch() const;
    void SaveQuickSearch(bool value);
    // "EXPAND_RECIPES" (Boolean, default False)
    bool ExpandRecipeList() const;
    void ExpandRecipeList(bool value);
    // "DRINK_CATEGORY" (text, default "<Enter or Select>")
    QString DrinkCategory() const;
    void DrinkCategory(const QString& value);
    // "ING_MATCH_TYPE" (Long, default 3)
    int InventoryMatchType() const;
    void InventoryMatchType(int value);
    // "EDIT_PATH" (text, default empty)
    QString WebpageEditorPath() const;
    void WebpageEditorPath(const QString& value);
    // The web servers the suite talks to; none ships, so each is empty until the user sets it.
    // "UPDATE_URL" (Update.dat), "SUBSTITUTE_URL" (Substitute.dat), "RECIPE_SITE_URL" (the
    // recipe centre's home page), "RECIPE_SEARCH_URL" (its search).
    QString UpdateUrl() const;
    void UpdateUrl(const QString& value);
    QString SubstituteUrl() const;
    void SubstituteUrl(const QString& value);
    QString RecipeSiteUrl() const;
    void RecipeSiteUrl(const QString& value);
    QString RecipeSearchUrl() const;
    void RecipeSearchUrl(const QString& value);
    // "DB_COMPACT" (Long, default 1)
    int DBCompact() const;
    void DBCompact(int value);
    // "DB_LASTCOMPACT" (text, default "Never")
    QString LastCompact() const;
    void LastCompact(const QString& value);
    // "UPGRADE_CHK" (Long, default 3)
    int CheckForUpgrade() const;
    void CheckForUpgrade(int value);
    // "DB_BACKUP" (Long, default 3)
    int BackupAction() const;
    void BackupAction(int value);
    // "LAST_BACKUP" (text, default "Never")
    QString LastBackup() const;
    void LastBackup(const QString& value);
    // "BACKUP_REMINDER" (Boolean, default False)
    bool BackupReminder() const;
    void BackupReminder(bool value);
    // "EXPIRED_MEAL_ACTION" (Long, default 2)
    int MealAction() const;
    void MealAction(int value);
    // "EXPAND_MEAL" (Boolean, default False)
    bool ExpandNewMealDate() const;
    void ExpandNewMealDate(bool value);
    // "COURSE_WARN" (Boolean, default True)
    bool WarnEmptyCourses() const;
    void WarnEmptyCourses(bool value);
    // "TARGET_CALORIES" (Integer, default 2000)
    int MealTargetCalories() const;
    void MealTargetCalories(int value);
    // "TARGET_CALORIES_MAX" (Boolean, default True)
    bool MealTargetCaloriesMax() const;
    void MealTargetCaloriesMax(bool value);
    // "RDA_Calories" (Integer, default 2000)
    int RDA_Calories() const;
    void RDA_Calories(int value);
    // "RDA_Protein" (Integer, default 2000)
    int RDA_Protein() const;
    void RDA_Protein(int value);
    // "RDA_LipidFat" (Integer, default 2000)
    int RDA_LipidFat() const;
    void RDA_LipidFat(int value);
    // "RDA_Carbohyrdates" (Integer, default 2000)
    int RDA_Carbohyrdates() const;
    void RDA_Carbohyrdates(int value);
    // "RDA_Dietary_Fibre" (Integer, default 2000)
    int RDA_Dietary_Fibre() const;
    void RDA_Dietary_Fibre(int value);
    // "RDA_Ash" (Integer, default 2000)
    int RDA_Ash() const;
    void RDA_Ash(int value);
    // "ENFORCE_TARGETS" (Boolean, default False)
    bool EnforceMealTargets() const;
    void EnforceMealTargets(bool value);
    // "MAIL_SERVER" (text, default empty)
    QString EmailServer() const;
    void EmailServer(const QString& value);
    // "MAIL_ACCOUNT" (text, default empty)
    QString EmailAccount() const;
    void EmailAccount(const QString& value);
    // "EMAIL_PASS" (text, default empty): kept in the system keyring under that key, never in
    // the settings file. Where no keyring answers, a read gives the empty text and a write
    // tells the user and keeps nothing. A plain-text copy an older version left in the settings
    // file is removed once the keyring holds the password (or the password is cleared).
    QString EmailPassword() const;
    void EmailPassword(const QString& value);
    // "RDA_Calcium" (text, default "1000"): the only member on this value, which the options
    // dialog and the nutrition label read as text.
    QString RDACalcium() const;
    void RDACalcium(const QString& value);
    // "RDA_Copper" (text, default "2")
    QString RDACopper() const;
    void RDACopper(const QString& value);
    // "RDA_Iron" (text, default "2")
    QString RDAIron() const;
    void RDAIron(const QString& value);
    // "RDA_Mangenese" (text, default "3")
    QString RDAMangenese() const;
    void RDAMangenese(const QString& value);
    // "RDA_Niacin" (text, default "16")
    QString RDANiacin() const;
    void RDANiacin(const QString& value);
    // "RDA_Potassium" (text, default "2000")
    QString RDAPotassium() const;
    void RDAPotassium(const QString& value);
    // "RDA_Riboflavin" (text, default "1.3")
    QString RDARiboflavin() const;
    void RDARiboflavin(const QString& value);
    // "RDA_Sodium" (text, default "500")
    QString RDASodium() const;
    void RDASodium(const QString& value);
    // "RDA_Thiamin" (text, default "1.2")
    QString RDAThiamin() const;
    void RDAThiamin(const QString& value);
    // "RDA_VitaminA" (text, default "1000")
    QString RDAVitaminA() const;
    void RDAVitaminA(const QString& value);
    // "RDA_VitaminB12" (text, default "2.4")
    QString RDAVitaminB12() const;
    void RDAVitaminB12(const QString& value);
    // "RDA_VitaminB6" (text, default "1.3")
    QString RDAVitaminB6() const;
    void RDAVitaminB6(const QString& value);
    // "RDA_VitaminC" (text, default "60")
    QString RDAVitaminC() const;
    void RDAVitaminC(const QString& value);
    // "RDA_VitaminE" (text, default "10")
    QString RDAVitaminE() const;
    void RDAVitaminE(const QString& value);
    // "RDA_Zinc" (text, default "15")
    QString RDAZinc() const;
    void RDAZinc(const QString& value);
    // "RDA_Basis" (text, default "Adult Male (31-50 yrs)")
    QString RDABasis() const;
    void RDABasis(const QString& value);
    // "PROMPT_BEFORE_ADD" (text, default "True")
    QVariant PromptBeforeAdd() const;
    void PromptBeforeAddSet(const QString& value);
    // "CURRENT_SHOP_LIST" (text, default empty)
    QString CurrentShoppingList() const;
    void CurrentShoppingList(const QString& value);
    // "Last_List_Default" (Boolean, default True)
    bool UseLastListAsCurrent() const;
    void UseLastListAsCurrent(bool value);
    // "PROMPT_MEAL_ADDITIONS" (Boolean, default True)
    bool PromptMealItemAddition() const;
    void PromptMealItemAddition(bool value);
    // "PURGE_COST" (Boolean, default True)
    bool PurgeCostHistory() const;
    void PurgeCostHistory(bool value);
    // "HISTORY_MONTHS" (Integer, default 6)
    int CostHistoryMonths() const;
    void CostHistoryMonths(int value);
    // "ADD_MESSAGE" (Boolean, default True)
    bool AddListMessageItem() const;
    void AddListMessageItem(bool value);
    // "CHECK_LOWCOST" (Boolean, default True)
    bool CheckLowerCost() const;
    void CheckLowerCost(bool value);
    // "ATTACHMENT_DISPLAY" (Long, default 0)
    int AttachmentListFormat() const;
    void AttachmentListFormat(int value);
    // "SHOPLIST_DISPLAY" (Long, default 3)
    int ShopListFormat() const;
    void ShopListFormat(int value);

private:
    QString readText(const QString& name, const QString& defaultText) const;
    bool readBoolean(const QString& name, bool defaultValue) const;
    int readInteger(const QString& name, int defaultValue) const;
    int readLong(const QString& name, int defaultValue) const;
    void writeText(const QString& name, const QString& text);
    void writeBoolean(const QString& name, bool value);
    void writeInteger(const QString& name, int value);
    void writeLong(const QString& name, int value);
    QString positionName(const char* edge) const;

    QString m_formSettingName;
};
