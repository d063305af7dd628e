#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

namespace vesmira {

class FlatButtonShape;

// A flat button: a transparent label over a rounded rectangle a little larger
// than it. The label takes the click; the pointer moving over the label fills
// the rectangle with the button-shadow colour. Only the container's own
// surface clears that fill again (see setHighlighted), so the rim of the
// rectangle is not part of the button.
//
// The caption is drawn centred in the rectangle: the label sits a little
// below the rectangle's middle, as designed for a top-aligned caption.
class FlatButton : public QWidget {
    Q_OBJECT

public:
    // The label's position in twips inside `container`; the rectangle lies
    // 135 twips left of it and 105 above.
    FlatButton(const QString& caption, QPoint labelAt, QWidget* container);

    QString caption() const { return caption_; }
    bool isHighlighted() const;
    void setHighlighted(bool highlighted);

signals:
    void clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is no new click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString caption_;
    FlatButtonShape* shape_;
    bool pressed_ = false;
};

}  // namespace vesmira
