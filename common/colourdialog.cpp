#include "colourdialog.h"

#include "geometry.h"
#include "messagebox.h"

#include <QColorDialog>
#include <QEvent>

namespace orv {

namespace {

constexpr quint32 Grey254 = 254u | 254u << 8 | 254u << 16;

} // namespace

ColourDialogRecord &colourDialogRecord()
{
    static ColourDialogRecord record;
    return record;
}

ColourDialogResult ShowColourDialog(QWidget *owner, int centre)
{
    ColourDialogRecord &record = colourDialogRecord();
    if (!record.customSet) {
        record.custom.fill(Grey254);
        record.customSet = true;
    }
    // Qt keeps its custom colours for the whole application; ours are the
    // record's, handed over for the time the dialog is open.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, colorFromStored(record.custom[size_t(i)]));

    QColorDialog dialog(colorFromStored(record.lastColour), owner);
    dialog.setObjectName(QStringLiteral("colourDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    centreOnFirstShow(&dialog, centre == -1 ? owner : nullptr);
    const bool accepted = dialog.exec() == QDialog::Accepted;

    for (int i = 0; i < 16; ++i)
        record.custom[size_t(i)] = storedFromColor(QColorDialog::customColor(i)) & 0xFFFFFF;
    if (!accepted)
        return {};
    record.lastColour = storedFromColor(dialog.selectedColor()) & 0xFFFFFF;
    return {record.lastColour, false};
}

} // namespace orv
