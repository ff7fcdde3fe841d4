#pragma once
#include "pictureentries.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

namespace orv {

class SkinCanvas;

// What frmOps and frmMore share: text boxes with "Browse..." buttons for
// picture slots, a colour swatch with its "..." button, and the apply that
// stops at the first picture that cannot be loaded.
class PictureSlotsDialog : public QDialog
{
    Q_OBJECT
public:
    quint32 swatchColour() const { return m_swatchColour; }
    void setSwatchColour(quint32 colour);
    // "...": the colour dialog; OK sets the swatch.
    void chooseColour();

protected:
    struct Row
    {
        const char *label, *labelText;
        int labelLeft, labelTop;
        const char *text;
        int textLeft, textTop;
        const char *browse;
        int browseLeft, browseTop;
        const char *title;
        SkinSlot slot;
        // What a screen reader calls the text box and its "Browse..." button.
        QString spokenText, spokenBrowse;
    };
    PictureSlotsDialog(SkinCanvas *canvas, const QString &programFolder, QWidget *owner);
    // The rows as the window shows them.
    void addRows(const QList<Row> &rows, int textWidth, bool boldRollovers);
    // The rows' slots in the order they are applied.
    void applyInOrder(std::initializer_list<SkinSlot> order);
    void addSwatch(const QRect &place, quint32 colour, const QString &spoken);
    // Sets the pictures, then the colour through setColour; false (with
    // the failure shown) when a picture could not be loaded.
    bool applyPictures(const std::function<void(quint32)> &setColour);
    void browse(QLineEdit *text, const QString &title);
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    SkinCanvas *m_canvas;
    QString m_programFolder;
    QList<std::pair<QLineEdit *, SkinSlot>> m_entries; // in apply order
    QLabel *m_swatch = nullptr;
    quint32 m_swatchColour = 0;
};

// frmOps: the background, the lifelines with their rollovers, the money
// ladder and the background colour.
class PictureOptionsDialog : public PictureSlotsDialog
{
    Q_OBJECT
public:
    PictureOptionsDialog(SkinCanvas *canvas, const QString &programFolder, QWidget *owner);
    void apply();
    void openMore();
};

// frmMore: the five command buttons with their rollovers and the text
// colour. It has no close box; Escape cancels.
class MorePictureOptionsDialog : public PictureSlotsDialog
{
    Q_OBJECT
public:
    MorePictureOptionsDialog(SkinCanvas *canvas, const QString &programFolder, QWidget *owner);
    void ok();
};

} // namespace orv
