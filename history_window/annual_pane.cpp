#include "history_window/annual_pane.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <set>

#include "common/widgets/qt_text.h"
#include "history/messages.h"
#include "history_window/history_table_model.h"

namespace vesmira {

namespace {

QDoubleSpinBox* moneyBox(QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, 99'999'999.99);
    box->setDecimals(2);
    box->setGroupSeparatorShown(true);
    return box;
}

QComboBox* shareBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("全额扣除"), QStringLiteral("各扣50%")});
    return box;
}

Fen fenOf(const QDoubleSpinBox* box) { return *fenFromNumber(box->value()); }

}  // namespace

AnnualPane::AnnualPane(HistoryTableModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* form = new QFormLayout;
    year_ = new QComboBox(this);
    bonus_ = new QComboBox(this);
    bonus_->addItems({QStringLiteral("择优"), QStringLiteral("单独计税"), QStringLiteral("并入综合所得")});
    form->addRow(QStringLiteral("年度(&Y)"), year_);
    form->addRow(QStringLiteral("全年一次性奖金(&B)"), bonus_);

    auto pair = [this](QWidget* first, QWidget* second) {
        auto* row = new QHBoxLayout;
        row->addWidget(first);
        row->addWidget(second);
        return row;
    };
    children_ = new QSpinBox(this);
    children_->setRange(0, 20);
    childrenShare_ = shareBox(this);
    form->addRow(QStringLiteral("子女教育：子女数(&C)"), pair(children_, childrenShare_));
    infants_ = new QSpinBox(this);
    infants_->setRange(0, 20);
    form->addRow(QStringLiteral("3岁以下婴幼儿数"), infants_);
    elderly_ = new QComboBox(this);
    elderly_->addItems(
        {QStringLiteral("无"), QStringLiteral("独生子女"), QStringLiteral("非独生子女（每月分摊）")});
    elderlyShare_ = moneyBox(this);
    elderlyShare_->setEnabled(false);
    form->addRow(QStringLiteral("赡养老人(&O)"), pair(elderly_, elderlyShare_));
    loan_ = new QCheckBox(QStringLiteral("首套住房贷款利息"), this);
    form->addRow(QString(), loan_);
    rent_ = new QComboBox(this);
    rent_->addItems({QStringLiteral("无"), QStringLiteral("直辖市、省会等（一类）"),
                     QStringLiteral("户籍人口超过100万的城市（二类）"), QStringLiteral("其他城市（三类）")});
    form->addRow(QStringLiteral("住房租金(&R)"), rent_);
    degreeMonths_ = new QSpinBox(this);
    degreeMonths_->setRange(0, 12);
    certificate_ = new QCheckBox(QStringLiteral("取得职业资格证书"), this);
    form->addRow(QStringLiteral("继续教育：学历月数"), pair(degreeMonths_, certificate_));
    illness_ = moneyBox(this);
    form->addRow(QStringLiteral("大病医疗自付"), illness_);
    pension_ = moneyBox(this);
    form->addRow(QStringLiteral("个人养老金"), pension_);
    health_ = moneyBox(this);
    form->addRow(QStringLiteral("商业健康保险"), health_);
    donation_ = moneyBox(this);
    form->addRow(QStringLiteral("公益慈善捐赠"), donation_);

    report_ = new QTableWidget(0, 2, this);
    report_->setHorizontalHeaderLabels({QStringLiteral("项目"), QStringLiteral("金额")});
    report_->horizontalHeader()->setStretchLastSection(true);
    report_->verticalHeader()->hide();
    report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    result_ = new QLabel(this);
    result_->setTextFormat(Qt::PlainText);
    QFont large = result_->font();
    large.setPointSizeF(large.pointSizeF() * 1.8);
    large.setBold(true);
    result_->setFont(large);
    copy_ = new QPushButton(QStringLiteral("复制汇算(&P)"), this);

    // The form scrolls rather than make the window taller.
    auto* formArea = new QWidget(this);
    auto* formLayout = new QVBoxLayout(formArea);
    formLayout->addLayout(form);
    formLayout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(formArea);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(formArea->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    auto* left = new QVBoxLayout;
    left->addWidget(scroll);
    auto* right = new QVBoxLayout;
    right->addWidget(result_);
    right->addWidget(report_, 1);
    right->addWidget(copy_, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(&model_, &HistoryTableModel::computed, this, [this] {
        refreshYears();
        recompute();
    });
    connect(elderly_, &QComboBox::currentIndexChanged, this,
            [this](int index) { elderlyShare_->setEnabled(index == 2); });
    for (QComboBox* box : {year_, bonus_, childrenShare_, elderly_, rent_})
        connect(box, &QComboBox::currentIndexChanged, this, &AnnualPane::recompute);
    for (QSpinBox* box : {children_, infants_, degreeMonths_})
        connect(box, &QSpinBox::valueChanged, this, &AnnualPane::recompute);
    for (QDoubleSpinBox* box : {elderlyShare_, illness_, pension_, health_, donation_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &AnnualPane::recompute);
    for (QCheckBox* box : {loan_, certificate_})
        connect(box, &QCheckBox::toggled, this, &AnnualPane::recompute);
    connect(copy_, &QPushButton::clicked, this, [this] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(reportText());
    });
    refreshYears();
    recompute();
}

std::vector<DeductionClaim> AnnualPane::claims() const {
    std::vector<DeductionClaim> claims;
    const auto share = [](const QComboBox* box) { return box->currentIndex() == 1 ? 50 : 100; };
    if (children_->value() > 0)
        claims.push_back(
            {.item = DeductionItem::Children, .count = children_->value(), .share = share(childrenShare_)});
    if (infants_->value() > 0) claims.push_back({.item = DeductionItem::Infants, .count = infants_->value()});
    if (elderly_->currentIndex() == 1) claims.push_back({.item = DeductionItem::Elderly, .only = true});
    if (elderly_->currentIndex() == 2)
        claims.push_back({.item = DeductionItem::Elderly, .amount = fenOf(elderlyShare_)});
    if (loan_->isChecked()) claims.push_back({.item = DeductionItem::Loan});
    if (rent_->currentIndex() > 0)
        claims.push_back({.item = DeductionItem::Rent, .count = rent_->currentIndex()});
    if (degreeMonths_->value() > 0)
        claims.push_back({.item = DeductionItem::Degree, .count = degreeMonths_->value()});
    if (certificate_->isChecked()) claims.push_back({.item = DeductionItem::Certificate});
    const std::pair<DeductionItem, const QDoubleSpinBox*> sums[] = {{DeductionItem::Illness, illness_},
                                                                    {DeductionItem::Pension, pension_},
                                                                    {DeductionItem::Health, health_},
                                                                    {DeductionItem::Donation, donation_}};
    for (const auto& [item, box] : sums)
        if (box->value() > 0) claims.push_back({.item = item, .amount = fenOf(box)});
    return claims;
}

QString AnnualPane::reportText() const { return text_; }

void AnnualPane::refreshYears() {
    std::set<int> years;
    for (const HistoryRow& row : model_.historyRows())
        if (ruleOn<ComprehensiveIncome>({row.paid.year, 1, 1}) != nullptr) years.insert(row.paid.year);
    const QString chosen = year_->currentText();
    QStringList texts;
    for (int year : years) texts << QString::number(year);
    if (texts == [this] {
            QStringList shown;
            for (int i = 0; i < year_->count(); ++i) shown << year_->itemText(i);
            return shown;
        }())
        return;
    const QSignalBlocker quiet(year_);
    year_->clear();
    year_->addItems(texts);
    const int again = year_->findText(chosen);
    year_->setCurrentIndex(again >= 0 ? again : year_->count() - 1);
}

void AnnualPane::recompute() {
    report_->setRowCount(0);
    text_.clear();
    result_->clear();
    if (year_->currentIndex() < 0) {
        result_->setText(QStringLiteral("表中没有 2019 年以后的行"));
        return;
    }
    const BonusChoice choices[] = {BonusChoice::Best, BonusChoice::Separate, BonusChoice::Combined};
    const std::vector<DeductionClaim> claimed = claims();
    const std::vector<Reconciliation> years =
        reconcile(model_.historyRows(), model_.options(), choices[bonus_->currentIndex()],
                  year_->currentText().toInt(), claimed);
    if (years.empty()) return;
    const Reconciliation& year = years.front();
    if (!year.problem.empty()) {
        result_->setText(
            qtText(messageText(Message::CannotReconcile, {std::to_string(year.year), year.problem})));
        return;
    }
    text_ = qtText(reconciliationText(year));
    report_->setRowCount(static_cast<int>(year.lines.size()));
    for (int row = 0; row < report_->rowCount(); ++row) {
        const AnnualLine& line = year.lines[static_cast<std::size_t>(row)];
        auto* item = new QTableWidgetItem(qtText(line.item));
        auto* amount = new QTableWidgetItem(qtText(line.amount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QTableWidgetItem* cell : {item, amount})
            if (!line.document.empty()) cell->setToolTip(Qt::convertFromPlainText(qtText(line.document)));
        report_->setItem(row, 0, item);
        report_->setItem(row, 1, amount);
    }
    const QString sum = qtText(moneyText(year.result < 0 ? -year.result : year.result));
    result_->setText(year.result < 0    ? QStringLiteral("应退税额 %1").arg(sum)
                     : year.result == 0 ? QStringLiteral("无需补退")
                     : year.exempt      ? QStringLiteral("应补税额 %1（可免于办理）").arg(sum)
                                        : QStringLiteral("应补税额 %1").arg(sum));
}

}  // namespace vesmira
