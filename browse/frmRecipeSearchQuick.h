#pragma once
// frmRecipeSearchQuick, "Quick Search": finds, one at a time, the nodes of the calling window's
// recipe tree (its KeyedTree named tvRecipes) whose text contains or equals the search text,
// and highlights each match in that tree. One window serves every caller; the texts searched
// are remembered in qs.dat.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>

class KeyedTree;
class TreeNode;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmRecipeSearchQuick : public QDialog {
    Q_OBJECT
public:
    explicit frmRecipeSearchQuick(QWidget* parent = nullptr);
    ~frmRecipeSearchQuick() override;

    // Keeps caller (a window with a KeyedTree named tvRecipes), opens the one window modeless
    // with caller as owner and returns it.
    static frmRecipeSearchQuick* Launch(QWidget* caller);
    // The open window, or nullptr.
    static frmRecipeSearchQuick* Loaded();

    QComboBox* cboSearch = nullptr;
    QComboBox* cboSearchDirection = nullptr;
    QRadioButton* optCurrentRecipes = nullptr;
    QRadioButton* optCurrentCategories = nullptr;
    QCheckBox* chkMatch = nullptr;
    QPushButton* cmdFindNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // Search state. Node positions are 1-based and 32-bit: a large tree has far more than
    // 32,767 nodes.
    bool Started = false;
    int32_t StartPosition = 0;
    int32_t LastMatched = 0;  // 0 = none
    bool Found = false;
    bool Completing = false;

    // The tree searched: the caller's tvRecipes (nullptr once the caller is gone).
    KeyedTree* Tree() const;

    void cboSearch_Change();
    void cmdFindNext_Click();
    void cmdCancel_Click();
    void chkMatch_Click();
    void optCurrentCategories_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadSearchHistory();
    void SaveSearchHistory();
    // True when the node is of the kind searched and matches the text.
    static bool nodeMatches(const TreeNode* node, const QString& text, bool phrase, bool recipes);

    QPointer<QWidget> m_caller;
    // The text the search under way looks for, and the node it highlighted last (0: none); a
    // search started anew takes that highlight away at its first match.
    QString m_searched;
    int32_t m_highlighted = 0;
    // A history file that could not be written is told once a window: the search goes on.
    bool m_historyFailureTold = false;
};
