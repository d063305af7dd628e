#pragma once

#include <QTableView>

namespace vesmira {

// The date and kind columns over the left edge of the table while it is
// scrolled sideways, so that a row's figures are never read without them: a
// second view of the same model and selection, never edited, with the other
// columns hidden, shown only while the table's own date column is out of
// view. A click there makes that cell the table's current one, which scrolls
// the table back to it.
class FrozenColumns : public QTableView {
    Q_OBJECT

public:
    // Columns 0 to `count` - 1 of `table` stay in view.
    FrozenColumns(QTableView& table, int count);

    // The width it covers at the left of the table's viewport.
    int coveredWidth() const;
    // Follows the table's scrolling, size and column widths.
    void place();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& table_;
    int count_;
};

}  // namespace vesmira
