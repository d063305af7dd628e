#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QUndoStack>
#include <array>
#include <utility>
#include <vector>

#include "history/history_options.h"
#include "history_window/history_file.h"
#include "platform/settings_binding.h"
#include "platform/settings_file.h"

class QAction;
class QCheckBox;
class QClipboard;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QTableWidget;
class QSplitter;
class QPushButton;
class QTabWidget;

namespace vesmira {

class AnnualPane;
class DateBox;
class HistoryChart;
class HistoryTableModel;
class HistoryTableView;
class HistoryTotalsRow;
class HistoryYearLines;

// "历年工资补税计算器": a wage history as a table, each row taxed by the rules
// of its payment date, with the totals, a chart per calendar year, the
// options of `vesmira-calc history`, its files and undo. A window of its own
// beside the main window, built the first time it is opened.
class HistoryWindow : public QMainWindow {
    Q_OBJECT

public:
    // `settings` keeps the window's size, place, options and last folder.
    HistoryWindow(SettingsFile settings, QClipboard* clipboard, QWidget* parent);
    ~HistoryWindow() override;

    HistoryTableModel& model() { return *model_; }
    HistoryTableView* table() const { return table_; }
    HistoryTotalsRow* totalsRow() const { return totalsRow_; }
    HistoryYearLines* yearLines() const { return yearLines_; }
    HistoryChart* chart() const { return chart_; }
    QTabWidget* tabs() const { return tabs_; }
    AnnualPane* annualPane() const { return annualPane_; }
    QUndoStack& undoStack() { return undo_; }
    // The status line: why the current row, or the first that fails, cannot
    // be computed.
    QLabel* statusLine() const { return statusLine_; }
    // How the current row's figures came about.
    QPlainTextEdit* explanation() const { return explanation_; }
    // "补税明细": each calendar year's subtotals.
    QTableWidget* subtotals() const { return subtotals_; }
    // Writes the whole report as PDF to `path`; a failure is said in a box.
    bool exportPdf(const QString& path);

    // Opens `path` in place of the table; a failure is said in a box.
    bool openFile(const QString& path);
    // Saves the rows to `path`, which becomes the table's file, in the shape
    // the table's file had: as a workbook when `path` ends in .xlsx or is
    // the table's own workbook, else as CSV; a failure is said in a box. An
    // unchanged table is not written again to its own file.
    bool saveFile(const QString& path);
    // Writes the computed table to `path`; a failure is said in a box.
    bool exportFile(const QString& path);
    const QString& filePath() const { return filePath_; }

    // The folder of the last file opened, saved or exported, where the file
    // dialogs start.
    QString lastFolder() const { return lastFolder_; }
    void setLastFolder(const QString& folder) { lastFolder_ = folder; }

    // The check box of a switch of the history (kHistorySwitches).
    QCheckBox* switchBox(bool HistoryOptions::*option) const;
    QCheckBox* settleBox() const { return settleBox_; }
    DateBox* settleDate() const { return settleDate_; }
    // The day the tax office set for paying tax not withheld.
    QCheckBox* demandBox() const { return demandBox_; }
    DateBox* demandDate() const { return demandDate_; }
    QPushButton* copyTableButton() const { return copyTableButton_; }

protected:
    // With unsaved changes asks to save, discard or cancel; keeps the
    // window's settings.
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    std::vector<SettingBinding> keptTexts();
    void optionsChanged();
    void showStatus();
    void explainCurrentRow();
    void showSubtotals();
    // The captions of the switches that are on.
    QStringList chosenOptions() const;
    void printReport(QPrinter& printer);
    void print();
    // The status line says a first line was taken as a header.
    void sayHeader(const QString& firstField);
    void updateCaption();
    // What to do with unsaved changes: true when the caller may go on.
    bool askToSave();
    bool save();
    bool saveAs();
    // Saves the rows to `path` in `shape`; see saveFile.
    bool writeRows(const QString& path, const CsvShape& shape);
    void open();
    void exportTable();
    // F8: the next row that cannot be computed, after the current one.
    void nextProblem();
    void clearTable();
    // A file chosen in a dialog of `filters` that starts at the table's file
    // or the last folder; `chosen`, when given, is the filter selected.
    QString chooseFile(bool saving, const QString& caption, const QString& filters,
                       QString* chosen = nullptr);
    void sayFileFailure(const QString& what, const QString& path, const QString& reason);
    // A box that says `text` as plain text; true when `buttons` held Yes and
    // the user chose it.
    bool say(QMessageBox::Icon icon, const QString& text,
             QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // A place kept from a screen that is no longer there: the window is
    // centred on the primary screen.
    void keepOnScreen();

    SettingsFile settings_;
    QClipboard* clipboard_;
    QUndoStack undo_;
    HistoryTableModel* model_ = nullptr;
    HistoryTableView* table_ = nullptr;
    HistoryTotalsRow* totalsRow_ = nullptr;
    HistoryYearLines* yearLines_ = nullptr;
    HistoryChart* chart_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    AnnualPane* annualPane_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QPlainTextEdit* explanation_ = nullptr;
    QTableWidget* subtotals_ = nullptr;
    std::array<QSplitter*, 2> splitters_{};  // table above the rest, chart beside the explanation
    QString filePath_;
    CsvShape fileShape_ = newCsvShape();
    QString lastFolder_;
    std::vector<std::pair<bool HistoryOptions::*, QCheckBox*>> switchBoxes_;
    QCheckBox* settleBox_ = nullptr;
    DateBox* settleDate_ = nullptr;
    QCheckBox* demandBox_ = nullptr;
    DateBox* demandDate_ = nullptr;
    QPushButton* copyTableButton_ = nullptr;
};

}  // namespace vesmira
