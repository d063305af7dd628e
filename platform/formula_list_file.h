#pragma once

#include <QString>
#include <string>

#include "common/formula_list_text.h"

namespace vesmira {

// The items of a formula list file, in file order: a line ends at CR, CR LF
// or LF; blanks (U+0020 only) around a line are removed; a line left empty is
// skipped. Text that is valid UTF-8 is read as UTF-8, any other as GB18030
// (the superset of GBK, as files written on Chinese systems are).
FormulaListText formulaListText(std::string bytes);

// The list read from a file. Only a regular file is read: a folder, a FIFO or
// a device counts as no file, so that no calc.ini can stop the window from
// opening. Empty when there is no such file; when a read fails part way, the
// items read up to there.
FormulaListText readFormulaList(const QString& path);

// Where the list is read from: calc.ini in the program's folder, else the
// user's own ($XDG_CONFIG_HOME/vesmira/calc.ini), else the installed one; the
// first that is a regular file.
QString formulaListPath(const QString& appDir);

}  // namespace vesmira
