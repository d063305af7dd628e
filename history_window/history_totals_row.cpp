#include "history_window/history_totals_row.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "common/widgets/qt_text.h"
#include "history_window/history_table_model.h"

namespace vesmira {

namespace {

// One row: the totals line's fields under the computed columns.
class TotalsModel : public QAbstractTableModel {
public:
    TotalsModel(HistoryTableModel& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {
        QObject::connect(&table, &HistoryTableModel::computed, this,
                         [this] { emit dataChanged(index(0, 0), index(0, kHistoryColumns - 1)); });
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kHistoryColumns;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        // Totals that leave rows out say so, under the input columns.
        if (index.column() == kPaidColumn && role == Qt::DisplayRole) {
            const std::size_t failing = table_.failingRows().size();
            return failing == 0 ? QString() : QStringLiteral("不完整（%1 行无法计算）").arg(failing);
        }
        if (index.column() < kInputColumns) return {};
        if (role == Qt::DisplayRole) return table_.totalText(index.column());
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columnAlignment(index.column()));
        return {};
    }

    QVariant headerData(int, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Vertical) return {};
        return qtText(kTotalsCaption);
    }

private:
    HistoryTableModel& table_;
};

}  // namespace

HistoryTotalsRow::HistoryTotalsRow(HistoryTableModel& model, QTableView& table, QWidget* parent)
    : QTableView(parent) {
    setModel(new TotalsModel(model, this));
    horizontalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
    setFixedHeight(verticalHeader()->defaultSectionSize() + 2 * frameWidth());

    followColumns(*this, table);
    setSpan(0, 0, 1, kInputColumns);
}

void followColumns(QTableView& follower, QTableView& table) {
    for (int column = 0; column < kHistoryColumns; ++column)
        follower.setColumnWidth(column, table.columnWidth(column));
    QObject::connect(table.horizontalHeader(), &QHeaderView::sectionResized, &follower,
                     [&follower](int column, int, int width) { follower.setColumnWidth(column, width); });
    QObject::connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, follower.horizontalScrollBar(),
                     &QScrollBar::setValue);
    // The row numbers' column as wide as the follower's captions at least,
    // and the captions as wide as the row numbers.
    table.verticalHeader()->setMinimumWidth(
        std::max(table.verticalHeader()->minimumWidth(), follower.verticalHeader()->sizeHint().width()));
    auto followNumbers = [&follower, &table] {
        follower.verticalHeader()->setFixedWidth(table.verticalHeader()->width());
    };
    QObject::connect(table.verticalHeader(), &QHeaderView::geometriesChanged, &follower, followNumbers);
    followNumbers();
}

QString HistoryTotalsRow::text(int column) const { return model()->index(0, column).data().toString(); }

}  // namespace vesmira
