#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vesmira {

// The items of a formula list file, in file order: a line ends at CR, CR LF
// or LF; blanks (U+0020 only) around a line are removed; a line left empty is
// skipped. Text that is valid UTF-8 is read as UTF-8, any other as GB18030
// (the superset of GBK, as files written on Chinese systems are).
QStringList formulaItems(const QByteArray& bytes);

// The list read from a file; empty when the file is missing or unreadable.
QStringList readFormulaList(const QString& path);

// Where the list is read from: calc.ini in the program's folder, else the
// user's own ($XDG_CONFIG_HOME/vesmira/calc.ini), else the installed one.
QString formulaListPath(const QString& appDir);

}  // namespace vesmira
