#pragma once
#include "picturereadahead.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace orv {

// What InitSkins does when a skin cannot be applied: asks the user for
// another path (shown with the path that failed). Nothing means the user
// ended the program.
class SkinRecovery
{
public:
    virtual ~SkinRecovery() = default;
    virtual std::optional<QString> chooseSkin(const QString &path) = 0;
};

// Creates the skin's surfaces the game screen does not make itself: the
// hidden second copy of the background (dropTarget, in famOrva) and the
// header strip (gradtoBack, on the main form). The first call also dresses
// the game screen's image buttons with the default skin's pictures, which a
// skin without a picture of its own leaves on. Safe to call again.
void ensureSkinControls(QWidget *mainForm);

// Dresses the game screen under mainForm with the skin named in the Skin
// box. Controls are found by their object names.
class SkinApplier
{
public:
    SkinApplier(QWidget *mainForm, QLineEdit *skinBox, SkinRecovery *recovery);

    // Applies the skin, asking for another one after each failure until one
    // applies (true) or the user ends the program (false).
    bool InitSkins();

    // Why the last attempt failed ("" when it did not).
    QString lastFailure() const { return m_failure; }

    // The picture files a skin's application reads, in its order; none for
    // a path too short to be a skin's.
    static QStringList pictureFiles(const QString &skinPath);
    // Pictures decoded ahead, taken by the next attempt when they are still
    // those of its files.
    void setReadAhead(std::unique_ptr<SkinPictureReadAhead> ahead) { m_readAhead = std::move(ahead); }

    void PaintPanelBackgrounds();

private:
    bool attempt();

    QWidget *m_form;
    QLineEdit *m_skin;
    SkinRecovery *m_recovery;
    QString m_failure;
    QHash<const QWidget *, QRect> m_twips; // geometry a skin gave, in twips
    std::unique_ptr<SkinPictureReadAhead> m_readAhead;
};

// Copies a rectangle of picture (pixels) onto target's lasting picture.
// Negative sizes stand for the target's own width or height. False, with
// nothing changed, when there is no picture.
bool CopyPictureRegion(QWidget *target, const QImage &picture, int destX, int destY, int destWidth,
                       int destHeight, int srcX, int srcY, int srcWidth, int srcHeight);

// The header strip: from colour at the bottom to black at the top.
void DrawGradientStrip(QWidget *strip, quint32 colour);

// Twips to whole pixels at 15 twips a pixel, halves to the even neighbour.
int pixelsHalfEven(double twips);

} // namespace orv
