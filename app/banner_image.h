#pragma once

#include <QFrame>

namespace vesmira {

// `Image1`: the tall picture at the left of the window, an abacus under a
// red seal, drawn in the desktop's colours so it suits light and dark themes.
// A click on it is a click on the maker's home page.
class BannerImage : public QFrame {
    Q_OBJECT

public:
    explicit BannerImage(QWidget* parent);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vesmira
