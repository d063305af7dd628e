#pragma once

#include <QWidget>
#include <vector>

#include "history/annual.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vesmira {

class HistoryTableModel;

// "年度汇算": the annual reconciliation of a year from 2019 of the table's
// rows, as `vesmira-calc annual` computes it: the year, the bonus choice and
// the deductions claimed as a small form, the report as two columns with
// each figure's document in its tooltip, the refund or payable in large
// figures. It follows the table as it changes.
class AnnualPane : public QWidget {
    Q_OBJECT

public:
    AnnualPane(HistoryTableModel& model, QWidget* parent = nullptr);

    QComboBox* yearBox() const { return year_; }
    QComboBox* bonusBox() const { return bonus_; }
    QSpinBox* childrenBox() const { return children_; }
    QComboBox* elderlyBox() const { return elderly_; }
    QComboBox* rentBox() const { return rent_; }
    QTableWidget* report() const { return report_; }
    QLabel* result() const { return result_; }
    QPushButton* copyButton() const { return copy_; }

    // The deductions the form claims.
    std::vector<DeductionClaim> claims() const;
    // The report as `vesmira-calc annual` prints it; empty without a year.
    QString reportText() const;

private:
    // The years from 2019 the rows hold, the chosen one kept when it still is.
    void refreshYears();
    void recompute();

    HistoryTableModel& model_;
    QComboBox* year_;
    QComboBox* bonus_;
    QSpinBox* children_;
    QComboBox* childrenShare_;
    QSpinBox* infants_;
    QComboBox* elderly_;
    QDoubleSpinBox* elderlyShare_;
    QCheckBox* loan_;
    QComboBox* rent_;
    QSpinBox* degreeMonths_;
    QCheckBox* certificate_;
    QDoubleSpinBox* illness_;
    QDoubleSpinBox* pension_;
    QDoubleSpinBox* health_;
    QDoubleSpinBox* donation_;
    QTableWidget* report_;
    QLabel* result_;
    QPushButton* copy_;
    QString text_;
};

}  // namespace vesmira
