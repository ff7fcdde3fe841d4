/*
 * Applies a skin file to the main form. Its pictures go onto image buttons and the hidden drop
 * target; its twip geometry is rounded to pixels and set on the answer, question, lifeline, money
 * and message controls; its colours go into palettes and the header strip. InitSkins retries
 * attempt() with a skin chosen through SkinRecovery until one applies or no choice is made, and
 * every error inside attempt() leaves by a thrown Failure that becomes m_failure. The twip
 * rectangles of the last attempt are kept in m_twips, so PaintPanelBackgrounds cuts each panel's
 * slice from exact values rather than rounded pixels. ensureSkinControls must have created
 * dropTarget and gradtoBack beforehand, or the steps using them find nothing.
 */
#include "skinapplier.h"

#include "defaultskin.h"
#include "geometry.h"
#include "gamewidgets.h"
#include "gradient.h"
#include "picbox.h"
#include "skinfile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace orv {

namespace {

// The picture loads in their order: each opens its file anew.
enum class Target { Picture, Mask };
// One step of picture loading; pictureFiles yields one path per row, so the file list and this
// table share indexes.
struct PictureLoad
{
    SkinSlot slot;
    // objectName of the widget that receives the image.
    const char *control;
    Target target;
};
// Back goes to two controls. Lifelines and the money ladder take their masks before their
// pictures, while command buttons take only a picture. Row order is the order in which images are
// set.
constexpr PictureLoad pictureLoads[] = {
    {SkinSlot::Back, "backBack", Target::Picture},       {SkinSlot::Back, "dropTarget", Target::Picture},
    {SkinSlot::Five, "Five", Target::Mask},              {SkinSlot::Aud, "ppl", Target::Mask},
    {SkinSlot::Phone, "Phone", Target::Mask},            {SkinSlot::FiveRoll, "FiveOn", Target::Mask},
    {SkinSlot::AudRoll, "PplOn", Target::Mask},          {SkinSlot::PhoneRoll, "PhoneOn", Target::Mask},
    {SkinSlot::Money, "moneyDrop", Target::Mask},        {SkinSlot::Five, "Five", Target::Picture},
    {SkinSlot::Aud, "ppl", Target::Picture},             {SkinSlot::Phone, "Phone", Target::Picture},
    {SkinSlot::FiveRoll, "FiveOn", Target::Picture},     {SkinSlot::AudRoll, "PplOn", Target::Picture},
    {SkinSlot::PhoneRoll, "PhoneOn", Target::Picture},   {SkinSlot::Money, "moneyDrop", Target::Picture},
    {SkinSlot::Restart, "Restartgame", Target::Picture}, {SkinSlot::RestartRoll, "Restartgameon", Target::Picture},
    {SkinSlot::Next, "NextQOff", Target::Picture},       {SkinSlot::NextRoll, "NextQ", Target::Picture},
    {SkinSlot::GotoGame, "GotoGame", Target::Picture},   {SkinSlot::GotoGameRoll, "GotoGameOn", Target::Picture},
    {SkinSlot::Yes, "Yes", Target::Picture},             {SkinSlot::YesRoll, "YesOn", Target::Picture},
    {SkinSlot::No, "no", Target::Picture},               {SkinSlot::NoRoll, "noon", Target::Picture},
};

// The nine panels that all take the single [Messages] rectangle.
constexpr const char *messagePanels[] = {"llPhoneFrame", "Winner", "Wrong", "Sure", "ErrInQSet",
                                         "llPplFrame", "Correct", "famMain", "TimerFrame"};

// The controls that take the skin's colours, in order; the text colour also
// goes to the three small time labels after TimeNum.
constexpr const char *colouredControls[] = {
    "llPhoneFrame", "Label9",  "llPhoneText", "Winner", "Label6",  "Label11",   "Label7",  "Label8",
    "Wrong",        "Label3",  "Sure",        "Label2", "ErrInQSet", "Label16", "llPplFrame", "Label10",
    "Label12",      "Label13", "Label14",     "Label15", "One",     "Two",      "Three",   "Four",
    "Correct",      "CorLabel", "RghtAns",    "Label4", "famMain", "Talker",    "TimerFrame", "Label1",
    "TimeNum",      "Question", "a",          "b",      "c",       "d",
};

// The same nine panels; PaintPanelBackgrounds gives each one its slice of the background picture.
constexpr const char *backgroundPanels[] = {"TimerFrame", "Correct",   "llPhoneFrame", "Winner",   "Wrong",
                                            "Sure",       "ErrInQSet", "llPplFrame",   "famMain"};
// The poll bars lie inside llPplFrame, so their slices are offset by the frame's position.
constexpr const char *pollBars[] = {"One", "Two", "Three", "Four"};

// The command buttons centred in their panels, each twin on its button's
// left edge.
void centreCommandButtons(QWidget *form)
{
    auto find = [form](const char *name) { return form->findChild<QWidget *>(QLatin1String(name)); };
    // std::nearbyint rounds halves to even in the default rounding mode.
    auto moveLeft = [](QWidget *w, double left) { w->move(int(std::nearbyint(left)), w->y()); };
    // Each row holds a panel, its button and the button's rollover twin.
    static const char *centred[3][3] = {{"Wrong", "Restartgame", "Restartgameon"},
                                        {"Correct", "NextQOff", "NextQ"},
                                        {"famMain", "GotoGame", "GotoGameOn"}};
    for (const auto &c : centred) {
        QWidget *panel = find(c[0]), *button = find(c[1]), *twin = find(c[2]);
        // A row with any of its three controls missing is skipped whole.
        if (!panel || !button || !twin)
            continue;
        // For a 300-px panel and a 226-px button, left = 150 − 113 = 37.
        moveLeft(button, panel->width() / 2.0 - button->width() / 2.0);
        // The twin takes the button's already rounded left, so the two stack exactly.
        moveLeft(twin, button->x());
    }
}

// The attempt's way out on any failure but a missing picture.
struct Failure
{
    QString what;
};

void setBackColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // Picture panels are opaque; labels keep their transparent back.
    if (!w->inherits("QLabel") && w->inherits("QFrame"))
        w->setAutoFillBackground(true);
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

// Shows the busy pointer for as long as it lives, unless handed back early.
class BusyPointer
{
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { restore(); }
    void restore()
    {
        // m_on allows one restore per override, so an early restore() and the destructor never pop
        // the cursor twice.
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

} // namespace

// Halves round to even: a quotient of 20.5 gives 20, and 21.5 gives 22.
int pixelsHalfEven(double twips) { return int(std::nearbyint(twips / TwipsPerPixel)); }

void ensureSkinControls(QWidget *mainForm)
{
    QWidget *game = mainForm->findChild<QWidget *>(QStringLiteral("famOrva"));
    // The body runs once per form; an existing dropTarget marks a form already prepared.
    if (game && !game->findChild<QWidget *>(QStringLiteral("dropTarget"))) {
        // Default pictures go on first, so any picture file a skin lacks leaves these in place.
        wearDefaultPictures(game);
        centreCommandButtons(mainForm);
        // Kept hidden: attempt() gives it the Back picture and PaintPanelBackgrounds reads that
        // back from its "picture" property.
        auto *drop = new PictureBox(PictureBox::Painter::Self, true, game);
        drop->setObjectName(QStringLiteral("dropTarget"));
        drop->hide();
    }
    if (!mainForm->findChild<QWidget *>(QStringLiteral("gradtoBack"))) {
        auto *strip = new PictureBox(PictureBox::Painter::Self, false, mainForm);
        strip->setObjectName(QStringLiteral("gradtoBack"));
        // Top and height are 305 and 135 twips, rounded half-even to pixels.
        strip->setGeometry(0, pixelsHalfEven(305), px(12000), pixelsHalfEven(135));
        strip->show();
    }
}

SkinApplier::SkinApplier(QWidget *mainForm, QLineEdit *skinBox, SkinRecovery *recovery)
    : m_form(mainForm), m_skin(skinBox), m_recovery(recovery)
{
}

QStringList SkinApplier::pictureFiles(const QString &skinPath)
{
    QStringList files;
    // Gives an empty list when skinBase refuses the path.
    if (const std::optional<QString> base = skinBase(skinPath))
        for (const PictureLoad &load : pictureLoads)
            files << skinPicturePath(*base, load.slot);
    return files;
}

bool SkinApplier::InitSkins()
{
    // Retries have no limit; only a recovery that returns no choice ends the loop.
    while (!attempt()) {
        // Without a recovery object, the first failure ends it.
        const std::optional<QString> chosen = m_recovery ? m_recovery->chooseSkin(m_skin->text()) : std::nullopt;
        if (!chosen)
            return false;
        // The chosen path replaces the box's text, which the next attempt() reads.
        m_skin->setText(*chosen);
    }
    return true;
}

bool SkinApplier::attempt()
{
    // Cleared so that a failed attempt leaves no twips from an earlier one for
    // PaintPanelBackgrounds.
    m_failure.clear();
    m_twips.clear();
    auto find = [this](const char *name) { return m_form->findChild<QWidget *>(QLatin1String(name)); };

    try {
        // 1, 2: the full path, and the base while the pictures load.
        const QString full = m_skin->text();
        const std::optional<QString> base = skinBase(full);
        if (!base)
            throw Failure{QStringLiteral("The skin path is shorter than four characters")};
        // A save of this skin cut short is completed first, so that the
        // pictures and values read below are all of one skin.
        QString unfinished;
        if (!completeSkinSave(full, &unfinished))
            throw Failure{unfinished};
        // Until step 5 the box holds the base rather than the full path.
        m_skin->setText(*base);
        // Its destructor restores the pointer if a Failure leaves the block early.
        BusyPointer busy;

        // 4: pictures; a missing file keeps the control's picture. Each file
        // is decoded once, all side by side; they are set in their order.
        const QStringList files = pictureFiles(full);
        std::optional<QList<SkinPicture>> ahead;
        // The read-ahead is moved out, so it serves at most one attempt. When it is absent, or
        // take() returns nothing, the files are loaded here instead.
        if (auto readAhead = std::move(m_readAhead))
            ahead = readAhead->take(files);
        const QList<SkinPicture> pictures = ahead ? *std::move(ahead) : loadSkinPictures(files);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const PictureLoad &load = pictureLoads[size_t(i)];
            const QString &file = files[i];
            const SkinPicture &picture = pictures[i];
            // A missing file keeps the default picture set by ensureSkinControls, while an
            // unreadable one aborts the whole attempt.
            if (picture.state == SkinPicture::Missing)
                continue;
            if (picture.state == SkinPicture::Unreadable)
                throw Failure{QStringLiteral("%1 is no readable picture").arg(file)};
            QWidget *w = find(load.control);
            if (auto *box = qobject_cast<UsrPicBox *>(w)) {
                // Masks use a colour match chosen from the file's format.
                if (load.target == Target::Mask)
                    box->setMaskPicture(picture.image, UsrPicBox::maskMatchFor(picture.format));
                else
                    box->setPicture(picture.image);
            } else if (w) {
                // Widgets that are not UsrPicBox receive the image as a "picture" property
                // instead.
                w->setProperty("picture", picture.image);
            }
        }

        // 5, 6: the geometry, each value read anew for each control.
        m_skin->setText(full);
        const SkinValueReader values(full);
        // Throws, quoting the text, when the value is no number in the 16-bit range.
        auto geometry = [&](const char *section, const char *key) -> int {
            const QString s = QString::fromLatin1(section), k = QString::fromLatin1(key);
            const auto v = values.geometry(s, k);
            if (!v)
                throw Failure{QStringLiteral("[%1] %2 = \"%3\" is no number from -32768 to 32767")
                                  .arg(s, k, values.text(s, k))};
            return *v;
        };
        // The first touch seeds the rectangle from the widget's current pixel geometry. Each key
        // then overwrites one side, so a side no key sets keeps its converted pixel value.
        auto rememberTwips = [this](QWidget *w) -> QRect & {
            auto it = m_twips.find(w);
            if (it == m_twips.end())
                it = m_twips.insert(w, QRect(w->x() * TwipsPerPixel, w->y() * TwipsPerPixel,
                                             w->width() * TwipsPerPixel, w->height() * TwipsPerPixel));
            return *it;
        };
        // The key's first letter picks the edge: L, T, W or H.
        auto apply = [&](const char *control, const char *section, const char *key) {
            const int v = geometry(section, key);
            QWidget *w = find(control);
            const char k = key[0];
            // This check runs before the control lookup, so a negative size fails the skin even
            // when its control is absent.
            if ((k == 'W' || k == 'H') && v < 0)
                throw Failure{QStringLiteral("[%1] %2 = %3: a size cannot be negative")
                                  .arg(QLatin1String(section), QLatin1String(key))
                                  .arg(v)};
            // An absent control is skipped without error.
            if (!w)
                return;
            QRect &t = rememberTwips(w);
            const int p = pixelsHalfEven(v);
            switch (k) {
            // QRect::moveLeft keeps the width and setWidth keeps the left, so the keys may arrive
            // in any order.
            case 'L': t.moveLeft(v); w->move(p, w->y()); break;
            case 'T': t.moveTop(v); w->move(w->x(), p); break;
            case 'W': t.setWidth(v); w->resize(p, w->height()); break;
            case 'H': t.setHeight(v); w->resize(w->width(), p); break;
            }
        };
        apply("moneyDrop", "Money", "Top");
        apply("moneyDrop", "Money", "Left");
        static const char *answers[4][2] = {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}};
        for (const char *key : {"Width", "Left", "Top", "Height"})
            for (const auto &a : answers)
                apply(a[0], a[1], key);
        for (const char *key : {"Height", "Width", "Top", "Left"})
            apply("Question", "Question", key);
        static const char *lifelines[3][3] = {{"l5050", "Five", "FiveOn"}, {"lAud", "ppl", "PplOn"},
                                              {"lPhone", "Phone", "PhoneOn"}};
        // Plain and rollover controls read the same lifeline section, so both twins sit at one
        // spot.
        for (const auto &l : lifelines)
            for (const char *control : {l[1], l[2]})
                for (const char *key : {"Top", "Left"})
                    apply(control, l[0], key);

        // A colour is its text's leading number; none reads as black.
        auto colour = [&](const char *key) -> quint32 {
            const QString k = QString::fromLatin1(key);
            // Colours are read from the [Main] section, as the error text shows.
            const auto v = values.shownColour(k);
            if (!v)
                throw Failure{QStringLiteral("[Main] %1 = \"%2\" is no colour")
                                  .arg(k, values.text(QStringLiteral("Main"), k))};
            return quint32(*v);
        };
        QWidget *game = find("famOrva");
        // Read here for the game screen and the header strip; step 8 reads it again.
        const quint32 gameBack = colour("BackColor");
        if (game) {
            QPalette pal = game->palette();
            pal.setColor(QPalette::Window, colorFromStored(gameBack));
            game->setPalette(pal);
        }
        // All nine panels read the same [Messages] values, one key at a time.
        for (const char *panel : messagePanels)
            for (const char *key : {"Height", "Width", "Top", "Left"})
                apply(panel, "Messages", key);

        // 7: the header strip.
        if (QWidget *strip = find("gradtoBack"))
            DrawGradientStrip(strip, gameBack);

        // 8, 9: the colours.
        const QColor back = colorFromStored(colour("BackColor"));
        // Every listed control, labels included, takes the back colour, though only non-label
        // frames become opaque.
        for (const char *name : colouredControls)
            if (QWidget *w = find(name))
                setBackColour(w, back);
        const QColor text = colorFromStored(colour("ForeColor"));
        for (const char *name : colouredControls) {
            if (QWidget *w = find(name))
                setTextColour(w, text);
            // Right after TimeNum, its three small companions take the same text colour.
            if (qstrcmp(name, "TimeNum") == 0)
                for (const char *small : {"TimeNum2", "TimeNum3", "TimeNum4"})
                    if (QWidget *w = find(small))
                        setTextColour(w, text);
        }

        // 10: Yes ends half its width left of the panel's centre line, No
        // starts half its width right of it; narrow panels leave them be.
        auto moveLeft = [](QWidget *w, double left) { w->move(int(std::nearbyint(left)), w->y()); };
        if (QWidget *sure = find("Sure")) {
            const double half = sure->width() / 2.0;
            QWidget *yes = find("Yes"), *yesOn = find("YesOn"), *no = find("no"), *noon = find("noon");
            // Moved only when half the panel is wider than the button.
            if (yes && yesOn && half > yes->width()) {
                moveLeft(yes, std::abs(half - yes->width() / 2.0 - yes->width()));
                moveLeft(yesOn, yes->x());
            }
            if (no && noon && half > no->width()) {
                // For a 300-px panel and the 111-px No, 150 + 55.5 = 205.5, which rounds to 206.
                moveLeft(no, std::abs(half + no->width() / 2.0));
                moveLeft(noon, no->x());
            }
        }
        // 11: the other buttons centred.
        centreCommandButtons(m_form);

        // 12, 13.
        QCoreApplication::processEvents();
        // Shown only once every picture, rectangle and colour has been set.
        if (game)
            game->show();
        busy.restore();
        // Painted last, from the geometry this attempt recorded in m_twips.
        PaintPanelBackgrounds();
        if (game)
            game->update();
        return true;
    } catch (const Failure &f) {
        // The message waits in m_failure, and the busy pointer is restored by its destructor on
        // the way out.
        m_failure = f.what;
        return false;
    }
}

void SkinApplier::PaintPanelBackgrounds()
{
    auto find = [this](const char *name) { return m_form->findChild<QWidget *>(QLatin1String(name)); };
    // Prefers the twips this attempt recorded; controls it never touched are converted back from
    // pixels.
    auto twips = [this](const QWidget *w) {
        const auto it = m_twips.constFind(w);
        return it != m_twips.constEnd() ? *it
                                        : QRect(w->x() * TwipsPerPixel, w->y() * TwipsPerPixel,
                                                w->width() * TwipsPerPixel, w->height() * TwipsPerPixel);
    };
    QWidget *drop = find("dropTarget");
    // Without dropTarget or its picture the image is null, so every copy below returns false and
    // the panels stay as they were.
    const QImage picture = drop ? drop->property("picture").value<QImage>() : QImage();
    // The slice lies 440 twips up from the panel, not the 435 at which the
    // background shows: the panels keep the old screen's look.
    for (const char *name : backgroundPanels) {
        QWidget *p = find(name);
        if (!p)
            continue;
        const QRect t = twips(p);
        const int w = pixelsHalfEven(t.width()), h = pixelsHalfEven(t.height());
        // A same-size copy of the panel's own rectangle, taken 440 twips higher in the picture. A
        // panel whose top is 3000 twips is filled from 2560 twips, rounded half-even to pixels.
        CopyPictureRegion(p, picture, 0, 0, w, h, pixelsHalfEven(t.left()), pixelsHalfEven(t.top() - 440), w, h);
    }
    QWidget *poll = find("llPplFrame");
    if (!poll)
        return;
    // The bars' positions are inside llPplFrame, so the frame's left and top are added.
    const QRect frame = twips(poll);
    for (const char *name : pollBars) {
        QWidget *bar = find(name);
        if (!bar)
            continue;
        const QRect t = twips(bar);
        const int w = pixelsHalfEven(t.width()), h = pixelsHalfEven(t.height());
        CopyPictureRegion(bar, picture, 0, 0, w, h, pixelsHalfEven(t.left() + frame.left()),
                          pixelsHalfEven(t.top() + frame.top() - 440), w, h);
    }
}

bool CopyPictureRegion(QWidget *target, const QImage &picture, int destX, int destY, int destWidth,
                       int destHeight, int srcX, int srcY, int srcWidth, int srcHeight)
{
    // Only widgets with a backgroundPicture property take part; it also returns false for no
    // target or a null picture.
    if (!target || picture.isNull() || target->metaObject()->indexOfProperty("backgroundPicture") < 0)
        return false;
    // A negative width or height stands for the target's own.
    if (destWidth < 0)
        destWidth = target->width();
    if (srcWidth < 0)
        srcWidth = target->width();
    if (destHeight < 0)
        destHeight = target->height();
    if (srcHeight < 0)
        srcHeight = target->height();

    // At least 1 × 1, so a zero-size target still gets a valid image, cleared to its Window
    // colour.
    QImage surface(target->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface.fill(target->palette().color(QPalette::Window));
    QPainter p(&surface);
    const QRect src(srcX, srcY, srcWidth, srcHeight), dest(destX, destY, destWidth, destHeight);
    if (src.size() == dest.size()) {
        // A plain copy of the pixels the picture has; beyond it the cleared surface shows.
        const QRect inside = src & picture.rect();
        if (!inside.isEmpty())
            p.drawImage(dest.topLeft() + (inside.topLeft() - src.topLeft()), picture, inside);
    } else if (!src.isEmpty() && !dest.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Different sizes: src is scaled smoothly into dest, and empty rectangles draw nothing.
        p.drawImage(dest, picture, src);
    }
    p.end();
    // The surface is stored even when nothing was drawn on it.
    target->setProperty("backgroundPicture", surface);
    return true;
}

void DrawGradientStrip(QWidget *strip, quint32 colour)
{
    clsGradient gradient;
    gradient.setAngle(90);
    gradient.setColor1(colour);
    gradient.setColor2(0);
    QImage surface(strip->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface.fill(Qt::black);
    // Repaints are held while the picture is replaced, and a single update follows.
    strip->setUpdatesEnabled(false);
    gradient.Draw(surface);
    strip->setProperty("picture", surface);
    strip->setUpdatesEnabled(true);
    strip->update();
}

} // namespace orv
