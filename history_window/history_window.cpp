#include "history_window/history_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <algorithm>

#include "common/widgets/date_box.h"
#include "common/widgets/qt_text.h"
#include "history/messages.h"
#include "history_window/annual_pane.h"
#include "history_window/history_chart.h"
#include "history_window/history_report.h"
#include "history_window/history_table_model.h"
#include "history_window/history_table_view.h"
#include "history_window/history_totals_row.h"
#include "history_window/history_year_lines.h"
#include "history_window/workbook_writer.h"

namespace vesmira {

namespace {

const QString kWindowCaption = QStringLiteral("历年工资补税计算器");
// The window's texts kept in the settings file.
constexpr char kHistorySettingsGroup[] = "history";
const QString kCsvFilter = QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)");
// The rows' files: CSV files and Excel workbooks.
const QString kCsvRowsFilter = QStringLiteral("CSV 文件 (*.csv)");
const QString kWorkbookFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
// A file read as GBK is saved in its encoding, or as UTF-8 when chosen.
const QString kGbkRowsFilter = QStringLiteral("CSV 文件，GBK 编码 (*.csv)");
const QString kUtf8RowsFilter = QStringLiteral("CSV 文件，UTF-8 编码 (*.csv)");
const QString kRowsFilters =
    kCsvRowsFilter + QStringLiteral(";;") + kWorkbookFilter + QStringLiteral(";;所有文件 (*)");

CalendarDate calendarDateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }

}  // namespace

HistoryWindow::HistoryWindow(SettingsFile settings, QClipboard* clipboard, QWidget* parent)
    : QMainWindow(parent, Qt::Window), settings_(std::move(settings)), clipboard_(clipboard) {
    model_ = new HistoryTableModel(&undo_, this);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    // The switches on one line, the settle day and the table's copy below,
    // in the order Tab takes them.
    // The switches three to a line, row by row in the order Tab takes them.
    auto* switches = new QGridLayout;
    constexpr int kSwitchesPerLine = 3;
    for (const HistorySwitch& option : kHistorySwitches) {
        auto* box = new QCheckBox(qtText(option.caption), client);
        const int at = static_cast<int>(switchBoxes_.size());
        switchBoxes_.emplace_back(option.option, box);
        switches->addWidget(box, at / kSwitchesPerLine, at % kSwitchesPerLine);
    }
    switches->setColumnStretch(kSwitchesPerLine, 1);
    layout->addLayout(switches);
    auto* options = new QHBoxLayout;
    settleBox_ = new QCheckBox(QStringLiteral("补缴日期"), client);
    settleDate_ = new DateBox(client);
    settleDate_->startAt(QDate::currentDate());
    settleDate_->setEnabled(false);
    demandBox_ = new QCheckBox(QStringLiteral("责令限期缴纳日期"), client);
    demandDate_ = new DateBox(client);
    demandDate_->startAt(QDate::currentDate());
    demandDate_->setEnabled(false);
    copyTableButton_ = new QPushButton(QStringLiteral("复制整表"), client);
    options->addWidget(settleBox_);
    options->addWidget(settleDate_);
    options->addSpacing(12);
    options->addWidget(demandBox_);
    options->addWidget(demandDate_);
    options->addStretch();
    options->addWidget(copyTableButton_);
    layout->addLayout(options);

    auto* splitter = new QSplitter(Qt::Vertical, client);
    auto* tableArea = new QWidget(splitter);
    auto* tableLayout = new QVBoxLayout(tableArea);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    table_ = new HistoryTableView(*model_, undo_, clipboard, tableArea);
    totalsRow_ = new HistoryTotalsRow(*model_, *table_, tableArea);
    yearLines_ = new HistoryYearLines(*model_, *table_, tableArea);
    tableLayout->addWidget(table_);
    tableLayout->addWidget(totalsRow_);
    tableLayout->addWidget(yearLines_);
    // Below the table the chart, and beside it how the current row's figures
    // came about.
    auto* below = new QSplitter(Qt::Horizontal, splitter);
    chart_ = new HistoryChart(below);
    explanation_ = new QPlainTextEdit(below);
    explanation_->setReadOnly(true);
    explanation_->setTabChangesFocus(true);
    explanation_->setPlaceholderText(QStringLiteral("选中一行，这里显示它的计算过程和依据"));
    explanation_->setAccessibleName(QStringLiteral("计算过程"));
    below->addWidget(chart_);
    below->addWidget(explanation_);
    below->setStretchFactor(0, 3);
    below->setStretchFactor(1, 2);
    below->setSizes({3000, 2000});  // in proportion to the width it gets
    below->setCollapsible(0, false);
    splitter->addWidget(tableArea);
    splitter->addWidget(below);
    // At any size the table keeps most of the room.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setCollapsible(0, false);
    splitters_ = {splitter, below};
    // Room for the chart's axis labels; at the window's smallest the table
    // keeps more, eight rows.
    chart_->setMinimumHeight(190);
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                             8 * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth());
    // The rows and the year's reconciliation as two pages; Alt+D and Alt+N
    // or Ctrl+Tab change page, the tab bar stays out of the Tab order.
    tabs_ = new QTabWidget(client);
    tabs_->addTab(splitter, QStringLiteral("明细(&D)"));
    annualPane_ = new AnnualPane(*model_, tabs_);
    tabs_->addTab(annualPane_, QStringLiteral("年度汇算(&N)"));
    subtotals_ = new QTableWidget(tabs_);
    subtotals_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    subtotals_->verticalHeader()->hide();
    tabs_->addTab(subtotals_, QStringLiteral("补税明细(&M)"));
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(tabs_);
    setCentralWidget(client);

    statusLine_ = new QLabel(this);
    statusLine_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(statusLine_, 1);

    createMenus();
    resize(980, 660);
    restoreSettings(keptTexts(), settings_, QString::fromLatin1(kHistorySettingsGroup));
    keepOnScreen();
    settleDate_->setEnabled(settleBox_->isChecked());
    optionsChanged();

    for (const auto& [option, box] : switchBoxes_)
        connect(box, &QCheckBox::toggled, this, &HistoryWindow::optionsChanged);
    connect(settleBox_, &QCheckBox::toggled, this, &HistoryWindow::optionsChanged);
    connect(settleBox_, &QCheckBox::toggled, settleDate_, &QWidget::setEnabled);
    connect(settleDate_, &DateBox::newDate, this, &HistoryWindow::optionsChanged);
    connect(demandBox_, &QCheckBox::toggled, this, &HistoryWindow::optionsChanged);
    connect(demandBox_, &QCheckBox::toggled, demandDate_, &QWidget::setEnabled);
    connect(demandDate_, &DateBox::newDate, this, &HistoryWindow::optionsChanged);
    connect(copyTableButton_, &QPushButton::clicked, this, [this] {
        if (clipboard_) clipboard_->setText(outputCaptions().join(u'\t') + u'\n' + model_->historyText());
    });
    connect(model_, &HistoryTableModel::computed, this, [this] {
        chart_->showYears(model_->yearTotals());
        showStatus();
        explainCurrentRow();
        showSubtotals();
    });
    connect(table_, &HistoryTableView::headerSkipped, this, &HistoryWindow::sayHeader);
    connect(table_, &HistoryTableView::readOnlyTyped, this, [this](int column) {
        statusLine_->setText(
            QStringLiteral("“%1”是计算结果，不能修改：请修改左边的输入列（%2至%3）")
                .arg(columnCaption(column), columnCaption(kPaidColumn), columnCaption(kInputColumns - 1)));
    });
    connect(model_, &HistoryTableModel::textCut, this, [this](int cells) {
        say(QMessageBox::Warning, QStringLiteral("%1 个单元格的文字长于 %2 个字符，多出的部分未录入。")
                                      .arg(cells)
                                      .arg(kLongestCell));
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &HistoryWindow::showStatus);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HistoryWindow::explainCurrentRow);
    connect(&undo_, &QUndoStack::cleanChanged, this, &HistoryWindow::updateCaption);
    updateCaption();
    table_->setCurrentIndex(model_->index(0, 0));
    table_->setFocus();
}

void HistoryWindow::keepOnScreen() {
    const QRect place = frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(place)) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - place.center() + pos());
}

QCheckBox* HistoryWindow::switchBox(bool HistoryOptions::*option) const {
    for (const auto& [its, box] : switchBoxes_)
        if (its == option) return box;
    return nullptr;
}

std::vector<SettingBinding> HistoryWindow::keptTexts() {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    std::vector<SettingBinding> bindings{
        {QStringLiteral("geometry"), QString(),
         [this] { return QString::fromLatin1(saveGeometry().toBase64()); },
         [this](const QString& text) {
             if (!text.isEmpty()) restoreGeometry(QByteArray::fromBase64(text.toLatin1()));
         }},
        {QStringLiteral("settle"), QStringLiteral("0"),
         [this, flag] { return flag(settleBox_->isChecked()); },
         [this](const QString& text) { settleBox_->setChecked(text == u'1'); }},
        {QStringLiteral("folder"), QString(), [this] { return lastFolder_; },
         [this](const QString& text) { lastFolder_ = text; }},
    };
    // Where the user left the splitters between the table, the chart and the
    // explanation.
    for (QSplitter* splitter : splitters_)
        bindings.push_back(
            {splitter == splitters_.front() ? QStringLiteral("splitter") : QStringLiteral("splitter2"),
             QString(), [splitter] { return QString::fromLatin1(splitter->saveState().toBase64()); },
             [splitter](const QString& text) {
                 if (!text.isEmpty()) splitter->restoreState(QByteArray::fromBase64(text.toLatin1()));
             }});
    for (const auto& [option, its] : switchBoxes_) {
        const auto& described = *std::ranges::find(kHistorySwitches, option, &HistorySwitch::option);
        QCheckBox* box = its;  // a plain variable, which a lambda may capture
        bindings.push_back({qtText(described.settingsKey), QStringLiteral("0"),
                            [box, flag] { return flag(box->isChecked()); },
                            [box](const QString& text) { box->setChecked(text == u'1'); }});
    }
    return bindings;
}

HistoryWindow::~HistoryWindow() {
    // The commands refer to the model: they go first.
    undo_.clear();
}

void HistoryWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->addAction(QStringLiteral("新建(&N)"), QKeySequence::New, this, [this] {
        if (askToSave()) clearTable();
    });
    file->addAction(QStringLiteral("打开(&O)..."), QKeySequence::Open, this, &HistoryWindow::open);
    file->addAction(QStringLiteral("保存(&S)"), QKeySequence::Save, this, &HistoryWindow::save);
    file->addAction(QStringLiteral("另存为(&A)..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    &HistoryWindow::saveAs);
    file->addAction(QStringLiteral("导出计算结果(&E)..."), this, &HistoryWindow::exportTable);
    file->addAction(QStringLiteral("导出 PDF(&F)..."), this, [this] {
        const QString start = filePath_.isEmpty() ? lastFolder_ : QFileInfo(filePath_).path();
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出 PDF"), start,
                                                    QStringLiteral("PDF 文件 (*.pdf)"));
        if (path.isEmpty()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
        exportPdf(path);
    });
    file->addAction(QStringLiteral("打印(&P)..."), QKeySequence::Print, this, &HistoryWindow::print);
    file->addSeparator();
    file->addAction(QStringLiteral("关闭(&C)"), QKeySequence(Qt::CTRL | Qt::Key_W), this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    QAction* undoAction = undo_.createUndoAction(this, QStringLiteral("撤销"));
    undoAction->setShortcut(QKeySequence::Undo);
    QAction* redoAction = undo_.createRedoAction(this, QStringLiteral("重做"));
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    edit->addSeparator();
    // The cell keys act on the table only: in a box they are the box's own.
    auto tableAction = [this, edit](const QString& caption, const QKeySequence& key,
                                    void (HistoryTableView::*slot)()) {
        QAction* action = edit->addAction(caption, key, table_, slot);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        table_->addAction(action);
        return action;
    };
    tableAction(QStringLiteral("复制(&C)"), QKeySequence::Copy, &HistoryTableView::copySelection);
    tableAction(QStringLiteral("粘贴(&P)"), QKeySequence::Paste, &HistoryTableView::paste);
    tableAction(QStringLiteral("清除(&D)"), QKeySequence(Qt::Key_Delete), &HistoryTableView::clearCells);
    edit->addAction(QStringLiteral("复制整表(&T)"), copyTableButton_, &QPushButton::click);
    edit->addAction(QStringLiteral("下一个无法计算的行(&X)"), QKeySequence(Qt::Key_F8), this,
                    &HistoryWindow::nextProblem);
    edit->addSeparator();
    tableAction(QStringLiteral("插入行(&I)"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                &HistoryTableView::insertRowsAbove);
    tableAction(QStringLiteral("删除行(&R)"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
                &HistoryTableView::removeSelectedRows);
}

void HistoryWindow::optionsChanged() {
    HistoryOptions options;
    for (const auto& [option, box] : switchBoxes_) options.*option = box->isChecked();
    if (settleBox_->isChecked()) options.settle = calendarDateOf(settleDate_->date());
    if (demandBox_->isChecked()) options.demand = calendarDateOf(demandDate_->date());
    model_->setOptions(options);
}

void HistoryWindow::showStatus() {
    const std::vector<int> failing = model_->failingRows();
    if (failing.empty()) {
        statusLine_->setText(QStringLiteral("共 %1 行").arg(model_->rows()));
        return;
    }
    const int current = table_->currentIndex().row();
    const bool currentFails = current >= 0 && current < model_->rows() && !model_->problem(current).isEmpty();
    const int shown = currentFails ? current : failing.front();
    statusLine_->setText(QStringLiteral("%1 行无法计算。").arg(failing.size()) +
                         qtText(linePrefix(shown + 1)) + model_->problem(shown));
}

void HistoryWindow::explainCurrentRow() {
    const int row = table_->currentIndex().row();
    if (row < 0 || row >= model_->rows()) {
        explanation_->clear();
        return;
    }
    const RowTexts& texts = model_->texts(row);
    const QString heading = QStringLiteral("第 %1 行  %2  %3  %4")
                                .arg(row + 1)
                                .arg(texts[kPaidColumn], texts[kKindColumn], texts[kAmountColumn])
                                .trimmed();
    const QString text = model_->explanation(row);
    explanation_->setPlainText(text.isEmpty() ? QString() : heading + u'\n' + text);
}

void HistoryWindow::showSubtotals() {
    const std::vector<QStringList> lines = yearSubtotals(*model_);
    const QStringList captions = yearSubtotalCaptions();
    subtotals_->setColumnCount(static_cast<int>(captions.size()));
    subtotals_->setHorizontalHeaderLabels(captions);
    subtotals_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < subtotals_->rowCount(); ++row) {
        const QStringList& fields = lines[static_cast<std::size_t>(row)];
        for (int column = 0; column < fields.size(); ++column) {
            auto* item = new QTableWidgetItem(fields[column]);
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            subtotals_->setItem(row, column, item);
        }
    }
}

QStringList HistoryWindow::chosenOptions() const {
    QStringList chosen;
    for (const auto& [option, box] : switchBoxes_)
        if (box->isChecked()) chosen << QString(box->text()).remove(u'&');
    return chosen;
}

void HistoryWindow::printReport(QPrinter& printer) {
    table_->commitEditor();
    QTextDocument report;
    report.setHtml(historyReportHtml(*model_, chosenOptions()));
    report.print(&printer);
}

bool HistoryWindow::exportPdf(const QString& path) {
    // QPrinter says nothing when it cannot write: the folder is tried first.
    if (const QString error = writeWholeFile(path, QByteArray()); !error.isEmpty()) {
        sayFileFailure(QStringLiteral("导出 PDF"), path, error);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(path);
    printReport(printer);
    if (QFileInfo(path).size() == 0) {
        sayFileFailure(QStringLiteral("导出 PDF"), path, QStringLiteral("PDF 未能写出"));
        return false;
    }
    lastFolder_ = QFileInfo(path).absolutePath();
    return true;
}

void HistoryWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) printReport(printer);
}

void HistoryWindow::sayHeader(const QString& firstField) {
    statusLine_->setText(
        qtText(linePrefix(1) + messageText(Message::ReadAsHeader, {firstField.toStdString()})));
}

void HistoryWindow::updateCaption() {
    const QString name = filePath_.isEmpty() ? QStringLiteral("未命名") : QFileInfo(filePath_).fileName();
    setWindowTitle(QStringLiteral("%1 - %2[*]").arg(kWindowCaption, name));
    setWindowModified(!undo_.isClean());
}

bool HistoryWindow::askToSave() {
    table_->commitEditor();
    if (undo_.isClean()) return true;
    QMessageBox box(QMessageBox::Question, kWindowCaption, QStringLiteral("表格已修改，是否保存？"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    box.button(QMessageBox::Save)->setText(QStringLiteral("保存(&S)"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("不保存(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    switch (box.exec()) {
        case QMessageBox::Save:
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void HistoryWindow::closeEvent(QCloseEvent* event) {
    if (!askToSave()) {
        event->ignore();
        return;
    }
    // What was discarded is gone: the window opens empty next time.
    if (!undo_.isClean()) clearTable();
    if (!saveSettings(keptTexts(), settings_, QString::fromLatin1(kHistorySettingsGroup)))
        say(QMessageBox::Warning, QStringLiteral("历年工资补税计算器的窗口设置未能保存到文件\n%1")
                                      .arg(QDir::toNativeSeparators(settings_.path())));
    event->accept();
}

void HistoryWindow::clearTable() {
    model_->load({});
    filePath_.clear();
    fileShape_ = newCsvShape();
    updateCaption();
}

QString HistoryWindow::chooseFile(bool saving, const QString& caption, const QString& filters,
                                  QString* chosen) {
    const QString start = filePath_.isEmpty() ? lastFolder_ : filePath_;
    return saving ? QFileDialog::getSaveFileName(this, caption, start, filters, chosen)
                  : QFileDialog::getOpenFileName(this, caption, start, filters, chosen);
}

void HistoryWindow::sayFileFailure(const QString& what, const QString& path, const QString& reason) {
    say(QMessageBox::Warning,
        QStringLiteral("%1失败：\n%2\n%3").arg(what, QDir::toNativeSeparators(path), reason));
}

bool HistoryWindow::say(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, kWindowCaption, text, buttons, this);
    box.setTextFormat(Qt::PlainText);
    if (buttons.testFlag(QMessageBox::Yes)) {
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    }
    return box.exec() == QMessageBox::Yes;
}

void HistoryWindow::open() {
    if (!askToSave()) return;
    const QString filters = QStringLiteral("CSV 文件或 Excel 工作簿 (*.csv *.xlsx);;") + kRowsFilters;
    if (const QString path = chooseFile(false, QStringLiteral("打开"), filters); !path.isEmpty())
        openFile(path);
}

bool HistoryWindow::openFile(const QString& path) {
    HistoryFileReading reading = readHistoryFile(path);
    if (!reading.error.isEmpty()) {
        sayFileFailure(QStringLiteral("打开"), path, reading.error);
        return false;
    }
    model_->load(std::move(reading.rows));
    filePath_ = path;
    fileShape_ = reading.shape;
    lastFolder_ = QFileInfo(path).absolutePath();
    updateCaption();
    table_->setCurrentIndex(model_->index(0, 0));
    if (!reading.header.isEmpty()) sayHeader(reading.header);
    if (!reading.extraFields.empty())
        statusLine_->setText(
            QStringLiteral("第 %1 行等 %2 行多于 %3 个字段：多出的字段不在表中显示，保存时照原样写回")
                .arg(reading.extraFields.front())
                .arg(reading.extraFields.size())
                .arg(kInputColumns));
    return true;
}

bool HistoryWindow::save() { return filePath_.isEmpty() ? saveAs() : saveFile(filePath_); }

bool HistoryWindow::saveAs() {
    // A file read as GBK is saved as GBK unless UTF-8 is chosen.
    const bool gbk = fileShape_.gbk && !fileShape_.workbook;
    QString chosen = fileShape_.workbook ? kWorkbookFilter : gbk ? kGbkRowsFilter : kCsvRowsFilter;
    const QString path =
        chooseFile(true, QStringLiteral("另存为"),
                   gbk ? kGbkRowsFilter + QStringLiteral(";;") + kUtf8RowsFilter + QStringLiteral(";;") +
                             kWorkbookFilter + QStringLiteral(";;所有文件 (*)")
                       : kRowsFilters,
                   &chosen);
    if (path.isEmpty()) return false;
    const bool csv = chosen == kCsvRowsFilter || chosen == kGbkRowsFilter || chosen == kUtf8RowsFilter;
    const FileKind kind = csv                         ? FileKind::Csv
                          : chosen == kWorkbookFilter ? FileKind::Workbook
                                                      : FileKind::Any;
    CsvShape shape = fileShape_;
    if (chosen == kUtf8RowsFilter) {
        shape.gbk = false;
        shape.bom = true;
    }
    return writeRows(nameToSave(path, kind), shape);
}

void HistoryWindow::nextProblem() {
    const std::vector<int> failing = model_->failingRows();
    if (failing.empty()) return;
    const int current = table_->currentIndex().row();
    const auto next = std::ranges::upper_bound(failing, current);
    const int row = next == failing.end() ? failing.front() : *next;
    table_->setCurrentIndex(model_->index(row, kPaidColumn));
    table_->scrollTo(model_->index(row, kPaidColumn));
    table_->setFocus();
}

bool HistoryWindow::saveFile(const QString& path) { return writeRows(path, fileShape_); }

bool HistoryWindow::writeRows(const QString& path, const CsvShape& shape) {
    table_->commitEditor();
    if (path == filePath_ && undo_.isClean() && shape.gbk == fileShape_.gbk) return true;
    // A workbook by its name, or the table's own file when it was one.
    const bool workbook = isWorkbookName(path) || (path == filePath_ && fileShape_.workbook);
    QByteArray bytes;
    if (workbook) {
        WorkbookBytes book = historyWorkbook(*model_, shape);
        if (!book.error.isEmpty()) {
            sayFileFailure(QStringLiteral("保存"), path, book.error);
            return false;
        }
        bytes = std::move(book.bytes);
    } else {
        bytes = historyCsv(*model_, shape);
    }
    if (bytes.size() > kLargestHistoryFile &&
        !say(QMessageBox::Question,
             QStringLiteral("保存后的文件大于 %1 MB，以后无法在本窗口打开。仍要保存吗？")
                 .arg(kLargestHistoryFile / (1024 * 1024)),
             QMessageBox::Yes | QMessageBox::No))
        return false;
    if (const QString error = writeWholeFile(path, bytes); !error.isEmpty()) {
        sayFileFailure(QStringLiteral("保存"), path, error);
        return false;
    }
    filePath_ = path;
    fileShape_ = shape;
    fileShape_.workbook = workbook;
    lastFolder_ = QFileInfo(path).absolutePath();
    undo_.setClean();
    updateCaption();
    return true;
}

void HistoryWindow::exportTable() {
    if (const QString path = chooseFile(true, QStringLiteral("导出计算结果"), kCsvFilter); !path.isEmpty())
        exportFile(path);
}

bool HistoryWindow::exportFile(const QString& path) {
    table_->commitEditor();
    if (const QString error = writeWholeFile(path, computedCsv(*model_)); !error.isEmpty()) {
        sayFileFailure(QStringLiteral("导出"), path, error);
        return false;
    }
    lastFolder_ = QFileInfo(path).absolutePath();
    return true;
}

}  // namespace vesmira
