#pragma once
#include "skinlayout.h"

#include "canvasgeometry.h"
#include "designareahost.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QLabel;

namespace orv {

class CanvasDisplay;
class SaveWindow;

// frmSkin: the full-screen layout canvas. It holds the skin being edited;
// its creation switches the display mode, its closing switches back.
class SkinCanvas : public QDialog
{
    Q_OBJECT
public:
    // The display must already be in the stored mode (CanvasDisplay::enter).
    // programFolder: where the options and the save dialog start.
    SkinCanvas(CanvasDisplay *display, QWidget *owner, const QString &programFolder = QString());
    ~SkinCanvas() override;

    SkinLayout &layout() { return m_layout; }
    const SkinLayout &layout() const { return m_layout; }
    // Shows the layout as it now is (after a load changed it).
    void refresh();

    // Shows the canvas without waiting, or modally until it closes (Load
    // Skin). Where the display scales, the canvas is shown 800 × 600 inside
    // a full-screen host that scales it to the screen.
    void showCanvas();
    int runModal();
    DesignAreaHost *host() const { return m_host; }

    // The close cross, the only way the canvas closes: switch back, then
    // close.
    void closeCanvas();

    // "  Options...": the picture options, modal.
    void openOptions();
    // "   Save...": the save dialog, modal.
    void openSave();
    // The save dialog, created hidden when there is none; it keeps a path
    // given to it until it is shown.
    SaveWindow *saveWindow();

    // The widget that shows an element (A, Question, Label2, l5050 ...).
    QLabel *element(SkinElement e) const { return m_elements[size_t(e)]; }
    std::optional<SkinElement> selected() const { return m_selected; }
    enum class Drag { Idle, Moving, Resizing };
    Drag dragState() const { return m_drag; }
    const DragRect &dragRect() const { return m_dragRect; }

    // A left press on an element, the cursor in the canvas's pixels.
    void SelectElement(SkinElement e, const QPoint &cursor);
    // Places the handles round the drag rectangle (in twips) and shows or
    // hides them.
    void ShowHandles(bool visible);
    void startResize(int handle);

    // The keyboard's way to the same results: Tab and Shift+Tab select an
    // element as a press and a release without moving would; the arrow keys
    // move the selected element as a drag by that many pixels would, and
    // with Ctrl resize it as a drag of its right or bottom edge would.
    void selectByKeyboard(SkinElement e);
    void moveSelected(int dx, int dy);
    void resizeSelected(int dw, int dh);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QRect elementRect(SkinElement e) const; // in pixels of the canvas
    DragRect toScreen(const SkinRect &r) const;
    void placeElement(SkinElement e);
    void placeElements();
    void colourHandles(SkinElement e);
    // The end of every move and resize: the drag rectangle, in pixels,
    // becomes the selected element's place in twips.
    void placeDragRect();
    QString placeText(SkinElement e) const;
    // What a screen reader reads on the canvas: the selected element with
    // its place.
    void describeSelection();
    void rememberBeforeDrag();
    void beginDrag(Drag state);
    // Escape during a drag: the element stays, the selection and the
    // handles are as they were before the press.
    void cancelDrag();
    void drawDragFrame();

    std::array<QLabel *, SkinElementCount> m_elements{};
    std::array<QWidget *, 8> m_handles{};
    std::array<QWidget *, 3> m_commands{}; // Options, Save and the cross, after the elements in the Tab order
    QLabel *m_back = nullptr;
    QWidget *m_strip = nullptr;
    QWidget *m_frame = nullptr; // the inverted drag frame
    QImage m_snapshot;          // the canvas under the frame
    std::optional<SkinElement> m_selected;
    DragRect m_dragRect;
    QPoint m_grab;
    Drag m_drag = Drag::Idle;
    int m_handle = 0;
    struct BeforeDrag
    {
        std::optional<SkinElement> selected;
        bool handlesShown = false;
        QColor handleColour;
    } m_beforeDrag;
    CanvasDisplay *m_display;
    QString m_programFolder;
    QPointer<SaveWindow> m_save;
    QPointer<DesignAreaHost> m_host;
    // The host as the key events name it; compared only, also while the
    // host is being destroyed.
    const QObject *m_keyHost = nullptr;
    SkinLayout m_layout = SkinLayout::newSkin();
    bool m_left = false;
};

} // namespace orv
