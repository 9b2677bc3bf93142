#pragma once
// The day's events: a borderless panel laid over the main window's calendar pane, listing
// every stored message under one root node with a picture for its day (passed, today or
// later, none).
#include <QDate>
#include <QDialog>

class ImageList;
class KeyedTree;
class QCheckBox;
class QLabel;

class frmCalendarEvents : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendarEvents(QWidget* parent = nullptr);

    // The main window's "&Todays Events": builds the panel over area (in owner's coordinates)
    // and shows it modeless, owned by owner.
    static frmCalendarEvents* ShowOver(QWidget* owner, const QRect& area);

    // Fills the tree: the root "Messages" and one node per stored message, keyed by its row,
    // so equal titles (and one titled "Messages") each get their own node.
    void LoadTodayEvents();
    // The picture for a stored date text: "Notice" before today, "Today" today or later,
    // "Generic" when it is no date.
    static QString EventImage(const QString& storedDate, const QDate& today);

    QLabel* lblDate = nullptr;
    KeyedTree* tvTODO = nullptr;
    ImageList* ilIcons = nullptr;
    QLabel* lblImTooBusy = nullptr;
    QLabel* lblPrintToday = nullptr;
    QLabel* lblHelp = nullptr;
    QCheckBox* chkAlwaysStartHere = nullptr;

    void lblImTooBusy_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colourLinks(QLabel* red);
};
