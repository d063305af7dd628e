#pragma once

#include <QTableView>

namespace vesmira {

class HistoryTableModel;

// The totals row under the wage history table: "合计" and the totals of tax
// due, withheld, difference and late fee under their columns. It stays in
// sight however far the table scrolls, and follows the table's column widths
// and horizontal scrolling.
class HistoryTotalsRow : public QTableView {
    Q_OBJECT

public:
    HistoryTotalsRow(HistoryTableModel& model, QTableView& table, QWidget* parent);

    // The text of the totals row in `column`.
    QString text(int column) const;
};

// Makes `follower`, a view of lines under `table`, keep its column widths,
// its horizontal scrolling and the width of its row numbers, so that the
// columns line up.
void followColumns(QTableView& follower, QTableView& table);

}  // namespace vesmira
