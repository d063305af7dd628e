#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/formula_list_model.h"

namespace vesmira {

// The items of a formula list file, read as FormulaListModel reads them.
QStringList formulaItems(const QByteArray& bytes);

// The list read from a file; empty when the file is missing or unreadable.
std::unique_ptr<FormulaListModel> readFormulaList(const QString& path);

// Where the list is read from: calc.ini in the program's folder, else the
// user's own ($XDG_CONFIG_HOME/vesmira/calc.ini), else the installed one.
QString formulaListPath(const QString& appDir);

}  // namespace vesmira
