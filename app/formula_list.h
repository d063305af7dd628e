#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vesmira {

// The items of a formula list file, in file order: a line ends at CR, CR LF
// or LF; blanks (U+0020 only) around a line are removed; a line left empty is
// skipped. Text that is valid UTF-8 is read as UTF-8, any other as GB18030
// (the superset of GBK, as files written on Chinese systems are).
QStringList formulaItems(const QByteArray& bytes);

// The list read from a file. Only a regular file is read: a folder, a FIFO or
// a device counts as no file, so that no calc.ini can stop the window from
// opening. Empty when there is no such file; when a read fails part way, the
// items read up to there.
QStringList readFormulaList(const QString& path);

// Where the list is read from: calc.ini in the program's folder, else the
// user's own ($XDG_CONFIG_HOME/vesmira/calc.ini), else the installed one; the
// first that is a regular file.
QString formulaListPath(const QString& appDir);

// The items of the drop-down list. The list has no limit on the number of
// items or their length, and an item is picked whole (the edit role, which
// an editable combo box takes); the list itself shows at most kShownLength
// characters of an item, so that opening it never lays out a text of
// megabytes.
class FormulaListModel : public QAbstractListModel {
public:
    static constexpr qsizetype kShownLength = 256;

    FormulaListModel(QStringList items, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList items_;
};

}  // namespace vesmira
