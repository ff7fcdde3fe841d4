/*
 * Keeps a read-only combo box as a copy of the library's list. syncFromLibrary refills it with its
 * signals blocked, and a user's pick calls SetLibrary::select with that index.
 */
#include "qsetmirror.h"

#include "setlibrary.h"

#include <QComboBox>

namespace orv {

QSetMirror::QSetMirror(QComboBox *mirror, SetLibrary *library)
    : QObject(mirror), m_mirror(mirror), m_library(library)
{
    m_mirror->setEditable(false);
    connect(m_mirror, &QComboBox::activated, m_library, &SetLibrary::select);
}

void QSetMirror::syncFromLibrary()
{
    const QSignalBlocker block(m_mirror);
    m_mirror->clear();
    m_mirror->addItems(m_library->names());
    m_mirror->setCurrentIndex(m_library->currentIndex());
}

} // namespace orv
