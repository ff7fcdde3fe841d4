#pragma once
#include <QLabel>

namespace orv {

// A label that acts as a command: white text on a dark ground, a click
// emits clicked(). Hover colours belong to the window that owns it.
class CommandLabel : public QLabel
{
    Q_OBJECT
public:
    CommandLabel(const QString &name, const QString &caption, QWidget *parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace orv
