#pragma once

#include "cli/arguments.h"

namespace vesmira::cli {

class Output;

// The wage tax by payment date, 1994 to today, on the dated rules table.
// rules [--date DATE]: the records, all or those in force on DATE.
int rulesCommand(const Args& args, Output& output);

// history [--foreigner] [--settle DATE] [--from-january] [--bonus-combined]
// [--cap-fee] [--csv] [FILE]: one line per payment row, then the totals. The
// rows of a month or a year are taxed together whatever their order, so
// nothing is printed before the input ends.
int historyCommand(const Args& args, Output& output);

// gross NET --date DATE [--foreigner] [--deduction X] [--bonus]: the
// smallest gross whose take-home pay reaches NET; without NET, one NET per
// line of standard input.
int grossCommand(const Args& args, Output& output);

// vesmira-calc annual: the annual reconciliation of comprehensive income of
// each year from 2019 the history's rows hold.
int annualCommand(const Args& args, Output& output);

}  // namespace vesmira::cli
