#pragma once
// frmMeasures, "Measures": the measure abbreviations with their full names in a small window
// docked at the recipe quick view's right edge, optionally kept on top.
#include <QRect>
#include <optional>
#include <QWidget>

class KeyedList;
class QAction;
class QPushButton;
class QToolBar;

class frmMeasures : public QWidget {
    Q_OBJECT
public:
    explicit frmMeasures(QWidget* parent = nullptr);

    // Adds every abbreviation to the list (which is not emptied first) and shows the window,
    // modeless, owned by owner.
    void DisplayMeasures(QWidget* owner);

    // The release snap, in twips: a window whose top lies strictly within 100 of the owner's
    // top and whose left lies strictly within 100 of the owner's right edge takes the owner's
    // top and right edge and height. Returns the new geometry, or nothing when it stays.
    static std::optional<QRect> SnapRule(const QRect& ownerTwips, const QRect& windowTwips);
    bool keptOnTop() const { return m_onTop; }
    void tbDock_Click();

    KeyedList* lvMeasures = nullptr;
    QToolBar* tbDock = nullptr;
    QAction* tbDockButton = nullptr;
    QPushButton* cmdHide = nullptr;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_owner = nullptr;
    bool m_onTop = false;
};
