#pragma once
#include <QObject>

class QComboBox;

namespace orv {

class SetLibrary;

// qsetalt: a second set list elsewhere on screen. It copies the entries of
// the main list when its screen opens; picking an entry selects the entry
// with the same index in the main list.
class QSetMirror : public QObject
{
    Q_OBJECT
public:
    QSetMirror(QComboBox *mirror, SetLibrary *library);

    // Entries and index made equal to those of the main list.
    void syncFromLibrary();

private:
    QComboBox *m_mirror;
    SetLibrary *m_library;
};

} // namespace orv
