#include "history_window/history_year_lines.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <algorithm>
#include <vector>

#include "history_window/history_table_model.h"
#include "history_window/history_totals_row.h"

namespace vesmira {

namespace {

// The year lines as the history prints them, field by output column.
class YearLinesModel : public QAbstractTableModel {
public:
    YearLinesModel(HistoryTableModel& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {
        QObject::connect(&table, &HistoryTableModel::computed, this, [this] {
            beginResetModel();
            lines_ = table_.yearLines();
            endResetModel();
        });
        lines_ = table_.yearLines();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kHistoryColumns;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columnAlignment(index.column()));
        if (role != Qt::DisplayRole) return {};
        // The date, kind and amount columns lead the input columns; the
        // figures follow them.
        const int column = index.column();
        const qsizetype field = column < kInputColumns
                                    ? (column <= kAmountColumn ? column : -1)
                                    : column - kInputColumns + static_cast<qsizetype>(kFirstFigureColumn);
        const QStringList& line = lines_[static_cast<std::size_t>(index.row())];
        return field >= 0 && field < line.size() ? line[field] : QString();
    }

    // "2019年度", "2019汇算": in sight however far the lines scroll sideways.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Vertical) return {};
        const QStringList& line = lines_[static_cast<std::size_t>(section)];
        return line.size() > 1 ? line[1] + line[0] : QVariant();
    }

private:
    HistoryTableModel& table_;
    std::vector<QStringList> lines_;
};

}  // namespace

HistoryYearLines::HistoryYearLines(HistoryTableModel& model, QTableView& table, QWidget* parent)
    : QTableView(parent) {
    setModel(new YearLinesModel(model, this));
    horizontalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
    // The row numbers' column wide enough for "2019年度".
    table.verticalHeader()->setMinimumWidth(
        std::max(table.verticalHeader()->minimumWidth(),
                 verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("0000年度")) + 12));
    followColumns(*this, table);
    // Up to three lines in sight, the others a scroll away; none, no room taken.
    auto fit = [this] {
        const int lines = this->model()->rowCount();
        setVisible(lines > 0);
        setFixedHeight(std::min(lines, 3) * verticalHeader()->defaultSectionSize() + 2 * frameWidth());
    };
    connect(this->model(), &QAbstractItemModel::modelReset, this, fit);
    fit();
}

QString HistoryYearLines::text(int row, int column) const {
    return model()->index(row, column).data().toString();
}

}  // namespace vesmira
