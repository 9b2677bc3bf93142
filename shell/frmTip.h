#pragma once
// The tip of the day: one hint drawn at random from the tips file "TIPOFDAY.TXT" in the
// program folder; another tip, a tip of one's own, the tips of another file until the program
// ends, and the switch that shows the window at start-up.
#include <QDialog>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class frmTip : public QDialog {
    Q_OBJECT
public:
    explicit frmTip(QWidget* parent = nullptr);

    // Opens the window as every caller does: loaded, then the opening effect and shown
    // modeless, owned by the main window. Returns nullptr when the load closed it at once
    // (start-up with "Show Tips at Startup" = 0).
    static frmTip* Open(QWidget* owner = nullptr);

    // The load step; false when the window is to close at once.
    bool Form_Load();
    // Reads a tips file into the tip list and shows a random tip.
    bool LoadTips(const QString& fileName);
    void DisplayCurrentTip();
    // Draws a random tip (the "&Next Tip" button).
    void NextTip();
    // Appends the tips of another file ("&Import" after the file is picked).
    void ImportFrom(const QString& fileName);
    int CurrentTip() const { return m_current; }
    // Seeds the random draws (tests make them repeatable).
    void Seed(quint32 seed) { m_random.seed(seed); }

    // The tips file in the program folder, found whatever the letter case of its name.
    static QString TipsFile();
    // The text shown when the tips file is missing.
    static QString NotFoundText();
    // The lines of a tips file as tips (UTF-8, or Windows-1252 when not valid UTF-8).
    static QStringList ReadTipLines(const QByteArray& bytes);

    QLabel* lblTipText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QPushButton* cmdAddTip = nullptr;
    QPushButton* cmdImport = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;

private:
    void cmdImport_Click();
    void cmdAddTip_Click();
    void cmdOK_Click();

    int m_current = 1;
    QRandomGenerator m_random;
};
