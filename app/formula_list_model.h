#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace vesmira {

// The items of a formula list file, in file order: a line ends at CR, CR LF
// or LF; blanks (U+0020 only) around a line are removed; a line left empty is
// skipped. Text that is valid UTF-8 is read as UTF-8, any other as GB18030
// (the superset of GBK, as files written on Chinese systems are).
//
// The list keeps the file as one UTF-8 text and where each item lies in it,
// and decodes an item only when a view asks for it: a list of a hundred
// thousand lines then costs the window one pass over its bytes at start-up,
// not a string per line.
class FormulaListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit FormulaListModel(const QByteArray& bytes, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The item's text for the display and edit roles.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString item(int row) const;
    QStringList items() const;

private:
    bool findItems();

    struct Span {
        std::int32_t from;
        std::int32_t length;
    };

    QByteArray utf8_;
    std::vector<Span> spans_;
};

}  // namespace vesmira
