#include "history_window/table_columns.h"

#include "common/widgets/qt_text.h"

namespace vesmira {

QString columnCaption(int column) {
    if (column < kInputColumns) return qtText(kInputFields[static_cast<std::size_t>(column)].caption);
    return qtText(kOutputColumns[static_cast<std::size_t>(outputColumn(column))].caption);
}

QStringList outputCaptions() {
    QStringList captions;
    for (const OutputColumn& column : kOutputColumns) captions << qtText(column.caption);
    return captions;
}

Qt::Alignment columnAlignment(int column) {
    const bool left =
        column < kInputColumns
            ? column == kPaidColumn || column == kKindColumn
            : kOutputColumns[static_cast<std::size_t>(outputColumn(column))].align == Align::Left;
    return Qt::AlignVCenter | (left ? Qt::AlignLeft : Qt::AlignRight);
}

}  // namespace vesmira
