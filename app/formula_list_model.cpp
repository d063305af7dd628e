#include "app/formula_list_model.h"

#include <QStringDecoder>
#include <cstring>
#include <limits>

namespace vesmira {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Whether any of the eight bytes of w is b.
constexpr bool hasByte(std::uint64_t w, unsigned char b) {
    const std::uint64_t v = w ^ (kOnes * b);
    return ((v - kOnes) & ~v & kHighBits) != 0;
}

// The length of the UTF-8 sequence at p, or 0 when it is not a well-formed
// one: overlong forms, surrogates and code points beyond U+10FFFF are not.
int sequenceLength(const unsigned char* p, qsizetype left) {
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    int length = 0;
    std::uint32_t code = 0;
    if ((p[0] & 0xE0) == 0xC0) {
        length = 2;
        code = p[0] & 0x1F;
    } else if ((p[0] & 0xF0) == 0xE0) {
        length = 3;
        code = p[0] & 0x0F;
    } else if ((p[0] & 0xF8) == 0xF0) {
        length = 4;
        code = p[0] & 0x07;
    } else {
        return 0;
    }
    if (left < length) return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[k] & 0x3F);
    }
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

const char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

FormulaListModel::FormulaListModel(const QByteArray& bytes, QObject* parent)
    : QAbstractListModel(parent), utf8_(bytes.startsWith(kByteOrderMark) ? bytes.sliced(3) : bytes) {
    if (findItems()) return;
    spans_.clear();
    QStringDecoder gbk("GB18030");
    utf8_ = (gbk.isValid() ? QString(gbk(bytes)) : QString::fromLocal8Bit(bytes)).toUtf8();
    findItems();
}

// One pass over the bytes checks the UTF-8 and finds the lines: CR, LF and
// the blank are single bytes in UTF-8, never part of another character.
// Runs of eight plain ASCII bytes without a line end are stepped over at
// once. Offsets are kept in 32 bits; a file beyond that is cut there, far
// past any list a person keeps.
bool FormulaListModel::findItems() {
    const auto* chars = reinterpret_cast<const unsigned char*>(utf8_.constData());
    const qsizetype size = std::min<qsizetype>(utf8_.size(), std::numeric_limits<std::int32_t>::max());
    auto addTrimmed = [&](qsizetype from, qsizetype to) {
        while (from < to && chars[from] == ' ') ++from;
        while (to > from && chars[to - 1] == ' ') --to;
        if (from < to)
            spans_.push_back({static_cast<std::int32_t>(from), static_cast<std::int32_t>(to - from)});
    };
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        if (size - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, chars + i, 8);
            if ((w & kHighBits) == 0 && !hasByte(w, '\r') && !hasByte(w, '\n')) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = chars[i];
        if (c == '\r' || c == '\n') {
            addTrimmed(start, i);
            if (c == '\r' && i + 1 < size && chars[i + 1] == '\n') ++i;
            start = ++i;
        } else if (c < 0x80) {
            ++i;
        } else if (const int length = sequenceLength(chars + i, size - i)) {
            i += length;
        } else {
            return false;
        }
    }
    addTrimmed(start, size);
    spans_.shrink_to_fit();
    return true;
}

int FormulaListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(spans_.size());
}

QVariant FormulaListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return item(index.row());
}

QString FormulaListModel::item(int row) const {
    const Span span = spans_[static_cast<std::size_t>(row)];
    return QString::fromUtf8(utf8_.constData() + span.from, span.length);
}

QStringList FormulaListModel::items() const {
    QStringList list;
    list.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) list.append(item(row));
    return list;
}

}  // namespace vesmira
