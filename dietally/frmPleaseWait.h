#pragma once
// The diary's wait window, shown while the food list loads; it has no behaviour of its own.
#include <QDialog>

namespace dietally {

class frmPleaseWait : public QDialog {
    Q_OBJECT
public:
    explicit frmPleaseWait(QWidget* owner = nullptr);
};

}  // namespace dietally
