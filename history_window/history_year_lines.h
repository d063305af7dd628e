#pragma once

#include <QTableView>

namespace vesmira {

class HistoryTableModel;

// The history's lines of each year from 2019 under the table, one row each:
// a payer's year ("年度": due, withheld, shortfall) and the taxpayer's
// reconciliation ("汇算": payable or refund, deadline, days and fee), lined
// up with the table's columns as the totals row is.
class HistoryYearLines : public QTableView {
    Q_OBJECT

public:
    HistoryYearLines(HistoryTableModel& model, QTableView& table, QWidget* parent);

    // The text of line `row` in table column `column`.
    QString text(int row, int column) const;
};

}  // namespace vesmira
