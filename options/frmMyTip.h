#pragma once
// Seam, waiting for its owner (options, messages and reminders): the tip editor, opened by
// the tip window's "&Add Tip". Its owner replaces this file with the real window.
#include <QDialog>

class frmMyTip : public QDialog {
    Q_OBJECT
public:
    explicit frmMyTip(QWidget* parent = nullptr);
};
