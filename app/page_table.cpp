#include "app/page_table.h"

#include <utility>

#include "pages/income/business_page.h"
#include "pages/income/contract_page.h"
#include "pages/income/interest_page.h"
#include "pages/income/labour_page.h"
#include "pages/income/property_page.h"
#include "pages/income/wages_page.h"
#include "pages/other/deposit_page.h"
#include "pages/other/formula_page.h"
#include "pages/other/late_fee_page.h"

namespace vesmira {

CalculatorPage* buildWagesPage(PageServices& services, QWidget* parent) {
    return new WagesPage(services.tj, services.clipboard, parent);
}

CalculatorPage* buildBusinessPage(PageServices&, QWidget* parent) { return new BusinessPage(parent); }

CalculatorPage* buildContractPage(PageServices&, QWidget* parent) { return new ContractPage(parent); }

CalculatorPage* buildLabourPage(PageServices&, QWidget* parent) { return new LabourPage(parent); }

CalculatorPage* buildPropertyPage(PageServices&, QWidget* parent) { return new PropertyPage(parent); }

CalculatorPage* buildInterestPage(PageServices&, QWidget* parent) { return new InterestPage(parent); }

CalculatorPage* buildLateFeePage(PageServices& services, QWidget* parent) {
    return new LateFeePage(services.calcDates, parent);
}

CalculatorPage* buildFormulaPage(PageServices& services, QWidget* parent) {
    auto* page = new FormulaPage(parent);
    page->setFormulaList(std::exchange(services.formulaList, {}));
    return page;
}

CalculatorPage* buildDepositPage(PageServices& services, QWidget* parent) {
    auto* page = new DepositPage(services.calcDates, parent);
    page->setRate(services.depositRate);
    return page;
}

const PageEntry* pageEntry(int index) {
    for (const PageEntry& entry : kPageTable)
        if (entry.index == index) return &entry;
    return nullptr;
}

}  // namespace vesmira
