/*
 * Builds a small tool window with two tabs and a picture button. The constructor lays out the
 * widgets, sets the starting picture and then has LoadItemSizes fill the abbreviations table. Each
 * click on the button flips a flag, and ShowPicture turns that into the matching icon.
 */
#include "nutrition/frmConversionsUtility.h"

#include "nutrition/modConversionChart.h"
#include "platform/data/errorreport.h"
#include "ui/modIcons.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

frmConversionsUtility::frmConversionsUtility(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmConversionsUtility"));
    setWindowTitle(QStringLiteral("Conversion Toolbox"));
    setAttribute(Qt::WA_DeleteOnClose);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    lvMissingMeasures = new QListWidget(SSTab1);
    lvMissingMeasures->setObjectName(QStringLiteral("lvMissingMeasures"));
    flxAbbreviations = new QTableWidget(0, 2, SSTab1);
    flxAbbreviations->setObjectName(QStringLiteral("flxAbbreviations"));
    flxAbbreviations->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Abbreviation")});
    flxAbbreviations->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    flxAbbreviations->verticalHeader()->hide();
    flxAbbreviations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSTab1->addTab(lvMissingMeasures, QStringLiteral("Missing Measurements"));
    SSTab1->addTab(flxAbbreviations, QStringLiteral("Abbreviations"));
    cmdKeepOnTop = new QPushButton(this);
    cmdKeepOnTop->setObjectName(QStringLiteral("cmdKeepOnTop"));
    cmdKeepOnTop->setIconSize(QSize(16, 16));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmdKeepOnTop, 0, Qt::AlignLeft);
    layout->addWidget(SSTab1, 1);
    resize(320, 360);

    connect(cmdKeepOnTop, &QPushButton::clicked, this, [this] {
        m_keepOnTop = !m_keepOnTop;
        ShowPicture(m_keepOnTop ? 1 : 2);
    });
    ShowPicture(2);
    LoadItemSizes();
}

// Picture 1 shows the "Favorite" icon and any other number the "Info" icon. The number is kept in
// m_picture.
void frmConversionsUtility::ShowPicture(int picture) {
    m_picture = picture;
    cmdKeepOnTop->setIcon(modIcons::Picture(picture == 1 ? QStringLiteral("Favorite") : QStringLiteral("Info")));
}

// Adds to the table without clearing it, so a second call would list every size twice. An error is
// reported here and does not leave the constructor: the window still opens, with the rows added up
// to then.
void frmConversionsUtility::LoadItemSizes() {
    try {
        for (const auto& [name, abbreviation] : modConversionChart::ItemSizes()) {
            // The count before the insert is the index of the new row, so an empty table gets its
            // first row at 0.
            const int row = flxAbbreviations->rowCount();
            flxAbbreviations->insertRow(row);
            // The leading space is part of the cell's text, so code that reads a name back has to
            // trim it. The table takes ownership of the items.
            flxAbbreviations->setItem(row, 0, new QTableWidgetItem(QLatin1Char(' ') + name));
            flxAbbreviations->setItem(row, 1, new QTableWidgetItem(QLatin1Char(' ') + abbreviation));
        }
    } catch (const std::exception& e) {
        ErrorReport::Show(e, QStringLiteral("frmConversionsUtility.LoadItemSizes"));
    }
}
