#include "history_window/frozen_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace vesmira {

FrozenColumns::FrozenColumns(QTableView& table, int count)
    : QTableView(&table), table_(table), count_(count) {
    setModel(table.model());
    setSelectionModel(table.selectionModel());
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::NoFrame);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A line down its right edge marks where the table's columns slide under.
    setStyleSheet(QStringLiteral("QTableView { border-right: 2px solid palette(mid); }"));
    for (int column = count; column < model()->columnCount(); ++column) setColumnHidden(column, true);

    connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column < count_) setColumnWidth(column, width);
        place();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, table.verticalScrollBar(), &QScrollBar::setValue);
    connect(table.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, this, &FrozenColumns::place);
    table.installEventFilter(this);
    for (int column = 0; column < count; ++column) setColumnWidth(column, table.columnWidth(column));
    place();
}

int FrozenColumns::coveredWidth() const {
    int width = 0;
    for (int column = 0; column < count_; ++column) width += table_.columnWidth(column);
    return width;
}

void FrozenColumns::place() {
    const int frame = table_.frameWidth();
    const int left = frame + (table_.verticalHeader()->isVisible() ? table_.verticalHeader()->width() : 0);
    horizontalHeader()->setFixedHeight(table_.horizontalHeader()->height());
    setGeometry(left, frame, coveredWidth() + 2,
                table_.viewport()->height() + table_.horizontalHeader()->height());
    verticalScrollBar()->setValue(table_.verticalScrollBar()->value());
    setVisible(table_.columnViewportPosition(0) < 0);
}

void FrozenColumns::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        table_.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        table_.scrollTo(index);
    }
    table_.setFocus(Qt::MouseFocusReason);
    event->accept();
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &table_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QTableView::eventFilter(watched, event);
}

}  // namespace vesmira
