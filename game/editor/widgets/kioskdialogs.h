#pragma once
#include "passworddialogs.h"

class QCheckBox;

namespace orv {

struct KioskPermissions;

// frmSetPassword: the kiosk password typed twice and what the kiosk still
// allows. The owner handles okClicked.
class SetKioskPasswordDialog : public EditorDialog
{
    Q_OBJECT
public:
    explicit SetKioskPasswordDialog(QWidget *owner);
    QLineEdit *passwordBox() const { return m_password; }
    QLineEdit *confirmBox() const { return m_confirm; }
    KioskPermissions permissions() const;

private:
    QLineEdit *m_password, *m_confirm;
    QCheckBox *m_changes, *m_quit, *m_editing;
};

} // namespace orv
