#pragma once

// Why a history row's figures are what they are: the computation written out
// with the row's own numbers, the late fee's days, rate and who owes it, and
// the documents of the rules applied.

#include <string>
#include <vector>

#include "history/history_options.h"
#include "history/history_record.h"
#include "history/wage_history.h"

namespace vesmira {

// The steps of a row's figures as `wageHistory` computed them under
// `options`, a line each, in Chinese, amounts grouped by thousands:
// "(14,600 + 3,000 − 1,533 − 3,500) × 25 % − 1,005 = 2,136.75". The last
// lines name the documents, under "依据".
std::vector<std::string> rowExplanation(const HistoryRow& row, const HistoryFigures& figures,
                                        const HistoryOptions& options);

// A document a row's figures applied, and what it decided there ("税率表").
struct CitedDocument {
    std::string what;
    std::string document;
};

// The documents of rowExplanation's last lines, each once.
std::vector<CitedDocument> rowDocuments(const HistoryRow& row, const HistoryFigures& figures,
                                        const HistoryOptions& options);

// `fen` with thousands separators: "14,600.00"; without the fen when whole
// and `dropZeroFen`: "14,600".
std::string groupedMoney(Fen fen, bool dropZeroFen = false);

}  // namespace vesmira
