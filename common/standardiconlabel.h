#pragma once
#include <QLabel>
#include <QStyle>

namespace orv {

// One of the style's message icons, fetched when the label is first shown:
// the first standard icon looks through the whole icon theme, which is too
// dear for panels that most games never show.
class StandardIconLabel : public QLabel
{
    Q_OBJECT
public:
    StandardIconLabel(QStyle::StandardPixmap icon, int size, QWidget *parent = nullptr);

    // The icon now, shown or not.
    void ensureIcon();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStyle::StandardPixmap m_icon;
    int m_size;
};

} // namespace orv
