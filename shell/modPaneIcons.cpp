/*
 * Looks up a picture key in a fixed table and answers the matching standard icon of the
 * application's Qt style, so the look follows the style and no image files are read here.
 */
#include "modPaneIcons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

namespace modPaneIcons {

QIcon Picture(const QString& key) {
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("Category"), QStyle::SP_DirIcon},
        {QStringLiteral("Reminder"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("Message"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Recipe"), QStyle::SP_FileIcon},
        {QStringLiteral("RecipeFavorite"), QStyle::SP_DialogYesButton},
        {QStringLiteral("RecipeCompare"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("RecipeCompareFavorite"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("Recurring"), QStyle::SP_BrowserReload},
        {QStringLiteral("Inventory"), QStyle::SP_DriveHDIcon},
        {QStringLiteral("ItemCategory"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("Shoplist"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Delivery"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("RecipeCat"), QStyle::SP_DirClosedIcon},
        {QStringLiteral("Nutrition"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Product"), QStyle::SP_ComputerIcon},
        {QStringLiteral("Images"), QStyle::SP_DesktopIcon},
        {QStringLiteral("IsleMap"), QStyle::SP_ArrowRight},
        {QStringLiteral("Meals"), QStyle::SP_DialogOkButton},
        {QStringLiteral("Coupon"), QStyle::SP_FileLinkIcon},
    };
    // Keys match to the letter, case included: "Coupon" gives the link icon, while "coupon" or
    // another unlisted key falls back to the file icon that "Recipe" shows. The style is asked at
    // each call, so a changed style shows in the next picture.
    return QApplication::style()->standardIcon(standard.value(key, QStyle::SP_FileIcon));
}

}  // namespace modPaneIcons
