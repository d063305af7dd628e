#include "history_window/history_table_model.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QTextDocument>
#include <QUndoStack>
#include <algorithm>
#include <map>
#include <utility>

#include "common/widgets/qt_text.h"
#include "history/dated_rules.h"
#include "history/history_record.h"
#include "history/messages.h"
#include "history_window/history_edits.h"

namespace vesmira {

bool InputRow::isBlank() const {
    return unread.isEmpty() && extra.isEmpty() &&
           std::ranges::all_of(cells, [](const QString& text) { return text.trimmed().isEmpty(); });
}

HistoryTableModel::HistoryTableModel(QUndoStack* undo, QObject* parent)
    : QAbstractTableModel(parent), undo_(undo) {}

QString HistoryTableModel::problem(int row) const {
    return qtText(states_[static_cast<std::size_t>(row)].problem);
}

std::vector<int> HistoryTableModel::failingRows() const {
    std::vector<int> failing;
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (!states_[i].problem.empty()) failing.push_back(static_cast<int>(i));
    return failing;
}

bool HistoryTableModel::provisional(int row) const {
    const RowState& state = states_[static_cast<std::size_t>(row)];
    if (!state.figures) return false;
    const CalendarDate paid = state.row->paid;
    return ruleOn<WageTable>(paid)->figures.cumulative
               ? failedPayerYears_.contains({paid.year, state.row->payer})
               : failedMonths_.contains({paid.year, paid.month});
}

QString HistoryTableModel::provisionalNote(int row) const {
    if (!provisional(row)) return {};
    return ruleOn<WageTable>(states_[static_cast<std::size_t>(row)].row->paid)->figures.cumulative
               ? QStringLiteral("暂定：该扣缴单位当年有无法计算的行，改正后本行的数字可能改变")
               : QStringLiteral("暂定：同月有无法计算的行，改正后本行的数字可能改变");
}

QString HistoryTableModel::explanation(int row) const {
    const RowState& state = states_[static_cast<std::size_t>(row)];
    if (!state.problem.empty()) return QStringLiteral("本行无法计算：") + qtText(state.problem);
    if (!state.figures) return {};
    QStringList lines;
    if (provisional(row)) lines << provisionalNote(row);
    for (const std::string& line : rowExplanation(*state.row, *state.figures, options_))
        lines << qtText(line);
    return lines.join(u'\n');
}

std::vector<CitedDocument> HistoryTableModel::documentsUsed() const {
    std::vector<CitedDocument> documents;
    for (const RowState& state : states_) {
        if (!state.figures) continue;
        for (CitedDocument& cited : rowDocuments(*state.row, *state.figures, options_))
            if (std::ranges::find(documents, cited.document, &CitedDocument::document) == documents.end())
                documents.push_back(std::move(cited));
    }
    return documents;
}

void HistoryTableModel::findFailedPeriods() {
    failedMonths_.clear();
    failedPayerYears_.clear();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const RowState& state = states_[i];
        if (state.problem.empty()) continue;
        const RowTexts& cells = rows_[i].cells;
        const std::optional<PaymentDate> read =
            state.row ? std::optional(PaymentDate{state.row->paid})
                      : readPaymentDate(plainField(cells[kPaidColumn].toStdString()));
        if (!read) continue;
        const auto* table = ruleOn<WageTable>(read->date);
        if (table == nullptr) continue;
        if (table->figures.cumulative)
            failedPayerYears_.insert({read->date.year, state.row
                                                           ? state.row->payer
                                                           : plainField(cells[kPayerColumn].toStdString())});
        else
            failedMonths_.insert({read->date.year, read->date.month});
    }
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows() + 1; }

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kHistoryColumns;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const int column = index.column();
    const RowState& state = states_[row];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (column < kInputColumns) return rows_[row].cells[static_cast<std::size_t>(column)];
            if (!state.figures) return QString();
            // The days late matter only where a fee is owed.
            if (outputColumn(column) == HistoryColumn::DaysLate && state.figures->fee == 0) return QString();
            return qtText(cellText(outputColumn(column), *state.row, *state.figures, settled()));
        case Qt::ToolTipRole:
            // As plain text: a cell's text quoted there is never markup that
            // draws, or loads an image from a path.
            if (!state.problem.empty())
                return Qt::convertFromPlainText(qtText(state.problem), Qt::WhiteSpaceNormal);
            if (provisional(index.row())) return provisionalNote(index.row());
            if (state.figures && state.figures->severalPayers)
                return qtText(messageText(Message::SeveralPayers));
            if (state.figures && state.figures->deadlineUnmoved &&
                column == kInputColumns + static_cast<int>(HistoryColumn::Deadline) -
                              static_cast<int>(kFirstFigureColumn))
                return qtText(messageText(Message::DeadlineNotMoved, {isoDateText(state.figures->deadline)}));
            break;
        case Qt::FontRole:
            if (provisional(index.row())) {
                QFont font;
                font.setItalic(true);
                return font;
            }
            break;
        case Qt::BackgroundRole:
            if (!state.problem.empty()) return QGuiApplication::palette().brush(QPalette::ToolTipBase);
            // The computed columns are set apart from what is typed.
            if (column >= kInputColumns) return QGuiApplication::palette().brush(QPalette::AlternateBase);
            break;
        case Qt::ForegroundRole:
            if (!state.problem.empty()) return QGuiApplication::palette().brush(QPalette::ToolTipText);
            break;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(columnAlignment(column));
        default:
            break;
    }
    return {};
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kHistoryColumns ? QVariant(columnCaption(section)) : QVariant();
    // The row for new input is marked as spreadsheets mark it.
    return section < rows() ? QVariant(section + 1) : QVariant(QStringLiteral("*"));
}

Qt::ItemFlags HistoryTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() < kInputColumns ? flags | Qt::ItemIsEditable : flags;
}

bool HistoryTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() >= kInputColumns) return false;
    const QString text = value.toString();
    if (index.row() < rows() && texts(index.row())[static_cast<std::size_t>(index.column())] == text)
        return true;
    // An empty text typed into the row for new input adds nothing.
    if (index.row() >= rows() && text.isEmpty()) return true;
    editCells({{index.row(), index.column(), text}}, QStringLiteral("编辑"));
    return true;
}

void HistoryTableModel::editCells(std::vector<CellText> cells, const QString& name) {
    int cut = 0;
    for (CellText& cell : cells) {
        if (cell.text.size() <= kLongestCell) continue;
        cell.text.truncate(kLongestCell);
        ++cut;
    }
    if (undo_)
        undo_->push(new SetCellsCommand(*this, std::move(cells), name));
    else
        setCells(cells);
    if (cut > 0) emit textCut(cut);
}

void HistoryTableModel::readRow(int row, std::set<int>& years) {
    RowState& state = states_[static_cast<std::size_t>(row)];
    if (state.row) years.insert(state.row->paid.year);
    state = RowState{};
    const InputRow& input = rows_[static_cast<std::size_t>(row)];
    if (input.isBlank()) return;
    if (!input.unread.isEmpty()) {
        state.problem = input.unread.toStdString();
        return;
    }
    std::vector<std::string> fields;
    for (const QString& text : input.cells) fields.push_back(text.toStdString());
    RowReading reading = readHistoryRow(fields);
    if (!reading.row) {
        state.problem = std::move(reading.problem);
        return;
    }
    state.row = std::move(reading.row);
    years.insert(state.row->paid.year);
}

void HistoryTableModel::computeYears(const std::set<int>& touched) {
    // A year's low-income rule looks at the year before: a change to a year
    // computes the next one again too.
    std::set<int> years = touched;
    for (int year : touched) years.insert(year + 1);
    // The rows of each year in table order: wageHistory sorts them by date
    // and keeps rows of one day in the order given.
    std::map<int, std::vector<std::size_t>> byYear;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const RowState& state = states_[i];
        if (!state.row) continue;
        const int year = state.row->paid.year;
        if (years.contains(year) || years.contains(year + 1)) byYear[year].push_back(i);
    }
    std::vector<HistoryRow> yearRows;
    int first = rows(), last = -1;
    for (const auto& [year, indices] : byYear) {
        if (!years.contains(year)) continue;
        // The year before goes first, as the history the year is computed on.
        yearRows.clear();
        const auto before = byYear.find(year - 1);
        const std::size_t context = before == byYear.end() ? 0 : before->second.size();
        if (context > 0)
            for (std::size_t i : before->second) yearRows.push_back(*states_[i].row);
        for (std::size_t i : indices) yearRows.push_back(*states_[i].row);
        const HistoryOutcome outcome = wageHistory(yearRows, options_);
        for (std::size_t k = 0; k < indices.size(); ++k) {
            RowState& state = states_[indices[k]];
            state.figures = outcome.rows[context + k].figures;
            state.problem = outcome.rows[context + k].problem;
            state.yearAfter.reset();
            state.reconciliationAfter.reset();
        }
        const PayerYear* lastOfYear = nullptr;
        for (const PayerYear& line : outcome.years) {
            if (line.year != year) continue;
            states_[indices[line.lastRow - context]].yearAfter = line;
            lastOfYear = &line;
        }
        if (lastOfYear) {
            std::vector<Reconciliation> reconciled = reconcile(yearRows, options_, BonusChoice::Best, year);
            if (reconciled.size() == 1 && reconciled[0].problem.empty())
                states_[indices[lastOfYear->lastRow - context]].reconciliationAfter =
                    std::move(reconciled[0]);
        }
        first = std::min(first, static_cast<int>(indices.front()));
        last = std::max(last, static_cast<int>(indices.back()));
    }
    totals_ = {};
    for (const RowState& state : states_)
        if (state.figures) totals_.add(*state.figures);
    findFailedPeriods();
    if (first <= last) emit dataChanged(index(first, 0), index(last, kHistoryColumns - 1));
    emit computed();
}

void HistoryTableModel::computeAll() {
    std::set<int> years;
    for (const RowState& state : states_)
        if (state.row) years.insert(state.row->paid.year);
    computeYears(years);
}

void HistoryTableModel::setCells(const std::vector<CellText>& cells) {
    int needed = rows();
    for (const CellText& cell : cells) needed = std::max(needed, cell.row + 1);
    resizeRows(needed);
    std::set<int> touched;
    for (const CellText& cell : cells) {
        InputRow& input = rows_[static_cast<std::size_t>(cell.row)];
        input.cells[static_cast<std::size_t>(cell.column)] = cell.text;
        // An edited row is read from its cells and written from them.
        input.unread.clear();
        input.line.clear();
        touched.insert(cell.row);
    }
    rowsChanged(touched);
}

void HistoryTableModel::putRows(const std::vector<std::pair<int, InputRow>>& rows) {
    std::set<int> touched;
    for (const auto& [row, input] : rows) {
        rows_[static_cast<std::size_t>(row)] = input;
        touched.insert(row);
    }
    rowsChanged(touched);
}

void HistoryTableModel::rowsChanged(const std::set<int>& rows) {
    std::set<int> years;
    for (int row : rows) readRow(row, years);
    if (!rows.empty()) {
        // Every cell of a row read again, the marks of a failing row included.
        emit dataChanged(index(*rows.begin(), 0), index(*rows.rbegin(), kHistoryColumns - 1));
        emit headerDataChanged(Qt::Vertical, *rows.begin(), *rows.rbegin());
    }
    computeYears(years);
}

void HistoryTableModel::resizeRows(int count) {
    const int before = rows();
    if (count > before) {
        // The new rows come in below the last, above the row for new input.
        beginInsertRows({}, before, count - 1);
        rows_.resize(static_cast<std::size_t>(count));
        states_.resize(static_cast<std::size_t>(count));
        endInsertRows();
    } else if (count < before) {
        takeInputRows(count, before - count);
    }
}

void HistoryTableModel::insertInputRows(int at, std::vector<InputRow> rows) {
    if (rows.empty()) return;
    const int count = static_cast<int>(rows.size());
    beginInsertRows({}, at, at + count - 1);
    rows_.insert(rows_.begin() + at, std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    states_.insert(states_.begin() + at, rows.size(), RowState{});
    endInsertRows();
    std::set<int> years;
    for (int row = at; row < at + count; ++row) readRow(row, years);
    computeYears(years);
}

std::vector<InputRow> HistoryTableModel::takeInputRows(int at, int count) {
    if (count <= 0) return {};
    std::set<int> years;
    for (int row = at; row < at + count; ++row)
        if (const auto& state = states_[static_cast<std::size_t>(row)]; state.row)
            years.insert(state.row->paid.year);
    beginRemoveRows({}, at, at + count - 1);
    std::vector<InputRow> taken(std::make_move_iterator(rows_.begin() + at),
                                std::make_move_iterator(rows_.begin() + at + count));
    rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
    states_.erase(states_.begin() + at, states_.begin() + at + count);
    endRemoveRows();
    computeYears(years);
    return taken;
}

void HistoryTableModel::setOptions(const HistoryOptions& options) {
    options_ = options;
    computeAll();
}

void HistoryTableModel::load(std::vector<InputRow> rows) {
    if (undo_) undo_->clear();
    resizeRows(0);
    insertInputRows(0, std::move(rows));
}

QStringList HistoryTableModel::outputFields(int row) const {
    const RowState& state = states_[static_cast<std::size_t>(row)];
    if (!state.figures) return {};
    QStringList fields;
    for (const OutputColumn& column : kOutputColumns)
        fields << qtText(cellText(column.id, *state.row, *state.figures, settled()));
    return fields;
}

QString HistoryTableModel::historyText() const {
    std::string text;
    for (const RowState& state : states_) {
        if (state.figures)
            appendHistoryLine(text, *state.row, *state.figures, settled());
        else if (state.problem.empty())
            continue;  // a blank row, which the history skips
        text += '\n';
        if (state.yearAfter) {
            text += yearLine(*state.yearAfter);
            text += '\n';
        }
        if (state.reconciliationAfter) {
            text += reconciliationLine(*state.reconciliationAfter, settled());
            text += '\n';
        }
    }
    text += totalsLine(totals_, settled());
    text += '\n';
    return qtText(text);
}

std::vector<QStringList> HistoryTableModel::yearLines() const {
    std::vector<QStringList> lines;
    for (int row = 0; row < rows(); ++row) {
        if (QStringList year = yearLineFields(row); !year.isEmpty()) lines.push_back(std::move(year));
        if (QStringList line = reconciliationLineFields(row); !line.isEmpty())
            lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<HistoryRow> HistoryTableModel::historyRows() const {
    std::vector<HistoryRow> rows;
    for (const RowState& state : states_)
        if (state.row) rows.push_back(*state.row);
    return rows;
}

QStringList HistoryTableModel::reconciliationLineFields(int row) const {
    const RowState& state = states_[static_cast<std::size_t>(row)];
    return state.reconciliationAfter
               ? qtText(reconciliationLine(*state.reconciliationAfter, settled())).split(u'\t')
               : QStringList();
}

QStringList HistoryTableModel::yearLineFields(int row) const {
    const RowState& state = states_[static_cast<std::size_t>(row)];
    return state.yearAfter ? qtText(yearLine(*state.yearAfter)).split(u'\t') : QStringList();
}

QString HistoryTableModel::totalText(int column) const {
    if (column < kInputColumns) return {};
    return qtText(vesmira::totalText(outputColumn(column), totals_, settled()));
}

std::vector<YearTotals> HistoryTableModel::yearTotals() const {
    std::vector<YearTotals> years;
    for (const RowState& state : states_)
        if (state.figures) addToYearTotals(years, state.row->paid.year, *state.figures);
    return years;
}

}  // namespace vesmira
