#include "history_window/history_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>

#include "history_window/history_chart.h"
#include "history_window/history_file.h"
#include "history_window/history_settings.h"
#include "history_window/history_table_model.h"
#include "history_window/history_table_view.h"
#include "history_window/history_totals_row.h"

namespace vesmira {

namespace {

const QString kWindowCaption = QStringLiteral("历年工资补税计算器");
const QString kCsvFilter = QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)");

CalendarDate calendarDateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }

}  // namespace

HistoryWindow::HistoryWindow(SettingsFile settings, QClipboard* clipboard, QWidget* parent)
    : QMainWindow(parent, Qt::Window), settings_(std::move(settings)), clipboard_(clipboard) {
    model_ = new HistoryTableModel(&undo_, this);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    auto* options = new QHBoxLayout;
    foreignerBox = new QCheckBox(QStringLiteral("外籍人员"), client);
    settleBox = new QCheckBox(QStringLiteral("补缴日期"), client);
    settleDate = new QDateEdit(QDate::currentDate(), client);
    settleDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    settleDate->setCalendarPopup(true);
    settleDate->setEnabled(false);
    bonusCombinedBox = new QCheckBox(QStringLiteral("全年一次性奖金并入综合所得"), client);
    copyTableButton = new QPushButton(QStringLiteral("复制整表"), client);
    options->addWidget(foreignerBox);
    options->addSpacing(12);
    options->addWidget(settleBox);
    options->addWidget(settleDate);
    options->addSpacing(12);
    options->addWidget(bonusCombinedBox);
    options->addStretch();
    options->addWidget(copyTableButton);
    layout->addLayout(options);

    auto* splitter = new QSplitter(Qt::Vertical, client);
    auto* tableArea = new QWidget(splitter);
    auto* tableLayout = new QVBoxLayout(tableArea);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    table_ = new HistoryTableView(*model_, undo_, clipboard, tableArea);
    totalsRow_ = new HistoryTotalsRow(*model_, *table_, tableArea);
    tableLayout->addWidget(table_);
    tableLayout->addWidget(totalsRow_);
    chart_ = new HistoryChart(splitter);
    splitter->addWidget(tableArea);
    splitter->addWidget(chart_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // Room for the chart's axis labels.
    chart_->setMinimumHeight(220);
    layout->addWidget(splitter);
    setCentralWidget(client);

    statusLine_ = new QLabel(this);
    statusLine_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(statusLine_, 1);

    createMenus();
    resize(980, 660);
    restoreHistorySettings(*this, settings_);
    settleDate->setEnabled(settleBox->isChecked());
    optionsChanged();

    for (QCheckBox* box : {foreignerBox, settleBox, bonusCombinedBox})
        connect(box, &QCheckBox::toggled, this, &HistoryWindow::optionsChanged);
    connect(settleBox, &QCheckBox::toggled, settleDate, &QWidget::setEnabled);
    connect(settleDate, &QDateEdit::dateChanged, this, &HistoryWindow::optionsChanged);
    connect(copyTableButton, &QPushButton::clicked, this, [this] {
        if (clipboard_) clipboard_->setText(model_->historyText());
    });
    connect(model_, &HistoryTableModel::computed, this, [this] {
        chart_->showYears(model_->yearFigures());
        showStatus();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, &HistoryWindow::showStatus);
    connect(&undo_, &QUndoStack::cleanChanged, this, &HistoryWindow::updateCaption);
    updateCaption();
    table_->setCurrentIndex(model_->index(0, 0));
    table_->setFocus();
}

HistoryWindow::~HistoryWindow() {
    // The commands refer to the model: they go first.
    undo_.clear();
}

void HistoryWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    openAction =
        file->addAction(QStringLiteral("打开(&O)..."), QKeySequence::Open, this, &HistoryWindow::open);
    saveAction = file->addAction(QStringLiteral("保存(&S)"), QKeySequence::Save, this, &HistoryWindow::save);
    saveAsAction =
        file->addAction(QStringLiteral("另存为(&A)..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                        &HistoryWindow::saveAs);
    exportAction = file->addAction(QStringLiteral("导出计算结果(&E)..."), this, &HistoryWindow::exportTable);
    file->addSeparator();
    file->addAction(QStringLiteral("关闭(&C)"), QKeySequence(Qt::CTRL | Qt::Key_W), this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
    undoAction = undo_.createUndoAction(this, QStringLiteral("撤销"));
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = undo_.createRedoAction(this, QStringLiteral("重做"));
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
    copyAction =
        tableAction(QStringLiteral("复制(&C)"), QKeySequence::Copy, &HistoryTableView::copySelection);
    pasteAction = tableAction(QStringLiteral("粘贴(&P)"), QKeySequence::Paste, &HistoryTableView::paste);
    clearAction =
        tableAction(QStringLiteral("清除(&D)"), QKeySequence(Qt::Key_Delete), &HistoryTableView::clearCells);
    edit->addAction(QStringLiteral("复制整表(&T)"), copyTableButton, &QPushButton::click);
    edit->addSeparator();
    insertRowsAction = tableAction(QStringLiteral("插入行(&I)"), QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                   &HistoryTableView::insertRowsAbove);
    removeRowsAction = tableAction(QStringLiteral("删除行(&R)"), QKeySequence(Qt::CTRL | Qt::Key_Minus),
                                   &HistoryTableView::removeSelectedRows);
}

void HistoryWindow::optionsChanged() {
    HistoryOptions options = model_->options();
    options.foreigner = foreignerBox->isChecked();
    options.bonusCombined = bonusCombinedBox->isChecked();
    options.settle.reset();
    if (settleBox->isChecked()) options.settle = calendarDateOf(settleDate->date());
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
    statusLine_->setText(QStringLiteral("%1 行无法计算。第 %2 行：%3")
                             .arg(failing.size())
                             .arg(shown + 1)
                             .arg(model_->problem(shown)));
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
    if (!saveHistorySettings(*this, settings_)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"),
                        QStringLiteral("历年工资补税计算器的窗口设置未能保存到文件\n%1")
                            .arg(QDir::toNativeSeparators(settings_.path())),
                        QMessageBox::Ok, this);
        box.exec();
    }
    event->accept();
}

void HistoryWindow::clearTable() {
    undo_.clear();
    model_->resizeRows(0);
    filePath_.clear();
    updateCaption();
}

QString HistoryWindow::chooseFile(bool saving, const QString& caption) {
    const QString start = filePath_.isEmpty() ? lastFolder_ : filePath_;
    return saving ? QFileDialog::getSaveFileName(this, caption, start, kCsvFilter)
                  : QFileDialog::getOpenFileName(this, caption, start, kCsvFilter);
}

void HistoryWindow::sayFileFailure(const QString& what, const QString& path, const QString& reason) {
    QMessageBox box(QMessageBox::Warning, kWindowCaption,
                    QStringLiteral("%1失败：\n%2\n%3").arg(what, QDir::toNativeSeparators(path), reason),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void HistoryWindow::open() {
    if (!askToSave()) return;
    if (const QString path = chooseFile(false, QStringLiteral("打开")); !path.isEmpty()) openFile(path);
}

bool HistoryWindow::openFile(const QString& path) {
    HistoryFileReading reading = readHistoryFile(path);
    if (!reading.error.isEmpty()) {
        sayFileFailure(QStringLiteral("打开"), path, reading.error);
        return false;
    }
    undo_.clear();
    model_->resizeRows(0);
    model_->insertRows(0, std::move(reading.rows));
    filePath_ = path;
    lastFolder_ = QFileInfo(path).absolutePath();
    updateCaption();
    table_->setCurrentIndex(model_->index(0, 0));
    if (!reading.extraFields.empty())
        statusLine_->setText(QStringLiteral("第 %1 行等 %2 行多于六个字段，多出的字段未读入")
                                 .arg(reading.extraFields.front())
                                 .arg(reading.extraFields.size()));
    return true;
}

bool HistoryWindow::save() { return filePath_.isEmpty() ? saveAs() : saveFile(filePath_); }

bool HistoryWindow::saveAs() {
    const QString path = chooseFile(true, QStringLiteral("另存为"));
    return !path.isEmpty() && saveFile(path);
}

bool HistoryWindow::saveFile(const QString& path) {
    table_->commitEditor();
    if (const QString error = writeWholeFile(path, historyCsv(*model_)); !error.isEmpty()) {
        sayFileFailure(QStringLiteral("保存"), path, error);
        return false;
    }
    filePath_ = path;
    lastFolder_ = QFileInfo(path).absolutePath();
    undo_.setClean();
    updateCaption();
    return true;
}

void HistoryWindow::exportTable() {
    if (const QString path = chooseFile(true, QStringLiteral("导出计算结果")); !path.isEmpty())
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
