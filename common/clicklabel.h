#pragma once
#include <QLabel>

namespace orv {

// A label that acts as a command: it reports clicks (press and release on
// it with the left button) and mouse moves, with or without a button held.
// A double click is one click, as on the image buttons.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);

    // A caption with an "&" mnemonic shows the letter underlined, and
    // Alt with that letter clicks the label while it is visible. On a label
    // not shown yet the underlined text is set when it first shows: rich
    // text lays out a document at once, which panels not yet open should
    // not pay for at start.
    void setCaption(const QString &caption);

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_pressed = false;
    QString m_laterText; // an underlined caption waiting for the first show
};

} // namespace orv
