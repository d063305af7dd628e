#pragma once

// The working text of the evaluator while it is reduced: operands, operators
// and closing brackets as items of a stack. The prepared text is pushed onto
// it from right to left, one stretch between two "(" at a time, so the top
// item is the leftmost one, and the text left of the last "(" reduced is not
// on the stack yet. The stack is cut into regions at its closing brackets:
// the top region is the inside of the bracket being reduced, and once no
// bracket is left it is the whole text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compute/operand_shape.h"
#include "compute/operand_store.h"
#include "compute/typed_id.h"

namespace vesmira {

using ItemId = Id<struct ItemTag>;

enum class ItemKind : std::uint8_t { Operand, Operator, Close };

// The items between two closing brackets. Only the top region ever changes.
struct Region {
    ItemId top, bottom;  // first and last item; none while it is empty
    // Characters, closing brackets not counted: the region's length as a
    // text of its own, without the end marker a bracket's inside gets.
    std::int32_t length = 0;
    // Minus signs that the sign rewriting of the region as a text of its own
    // would change: each one after the first character of an operand, and a
    // leading one after "#" (only "+", "-", "*" and "/" may stand before a
    // sign). Where every operand is a number, such a minus is a sign after
    // blanks, an exponent's sign or a sign after "#", and the rewriting
    // leaves an operand blank, "1E" or empty: a bracket whose inside has one
    // is an error.
    std::int32_t rewritableMinus = 0;
    // Where the region's operators begin in the operator lists: a region's
    // operators are always the last ones there, as only the top region gets
    // new ones.
    std::size_t products = 0, quotients = 0, sums = 0;
};

class WorkingText {
public:
    explicit WorkingText(std::string_view prepared);

    // Pushes the prepared text from `from` to `to` (exclusive), which holds
    // no "(". Text that meets an operand on top of the stack runs on into it.
    void push(std::size_t from, std::size_t to);

    [[nodiscard]] ItemId top() const { return top_; }
    [[nodiscard]] ItemId above(ItemId item) const { return at(item).up; }
    [[nodiscard]] ItemId below(ItemId item) const { return at(item).down; }
    [[nodiscard]] ItemKind kind(ItemId item) const { return at(item).kind; }
    [[nodiscard]] char op(ItemId item) const { return at(item).op; }
    [[nodiscard]] bool isOperand(ItemId item) const {
        return item != kNone && kind(item) == ItemKind::Operand;
    }
    [[nodiscard]] bool isEndMarker(ItemId item) const {
        return item != kNone && kind(item) == ItemKind::Operator && op(item) == '#';
    }
    [[nodiscard]] bool removed(ItemId item) const { return at(item).removed; }
    [[nodiscard]] std::int32_t length(ItemId item) const {
        const Item& it = at(item);
        if (it.kind == ItemKind::Operand) return operands_.length(it.operand);
        return it.kind == ItemKind::Operator ? 1 : 0;
    }

    OperandStore& operands() { return operands_; }
    [[nodiscard]] OperandId operand(ItemId item) const { return at(item).operand; }

    // The top region: the inside of the innermost bracket, or the whole text.
    Region& inside() { return regions_.back(); }

    // The operators "*", "/" and "+" on the stack, each list rightmost first.
    std::vector<ItemId>& products() { return products_; }
    std::vector<ItemId>& quotients() { return quotients_; }
    std::vector<ItemId>& sums() { return sums_; }

    // The shape of the text from an operand to the next operator, closing
    // brackets left out: the operand's own text, and where a ")" follows it,
    // the text after the ")" too.
    [[nodiscard]] OperandShape reach(ItemId operand);

    // Changes, all in the top region; its counts follow them.
    void remove(ItemId item);
    void write(ItemId operand, std::string_view text);  // text kept by the store
    void prepend(ItemId operand, std::string_view text);
    void dropFront(ItemId operand, std::int32_t count);

    // Removes the ")" below the top region, so that the region runs on into
    // the one below it. The last operand of the top region and an operand
    // right after the ")" become one; returns the operand that holds the
    // region's last text.
    ItemId removeClose();

    // The text of every item, top to bottom.
    [[nodiscard]] std::string text() const;

    // For the self-check: every kept shape, count and list of the stack
    // compared with the text. Empty when they agree, else what differs.
    [[nodiscard]] std::string verify() const;

private:
    using ReachId = Id<struct ReachTag>;

    struct Item {
        ItemKind kind = ItemKind::Operand;
        char op = 0;
        bool removed = false;
        ItemId up;          // the item before it in the text
        ItemId down;        // the item after it
        OperandId operand;  // of an operand
        ReachId reach;      // of a closing bracket; none when an operator follows
    };

    Item& at(ItemId item) { return items_[item.index()]; }
    const Item& at(ItemId item) const { return items_[item.index()]; }
    ItemId newItem(ItemKind kind);
    void linkOnTop(ItemId item);
    bool leadsWithMinus(ItemId item) const;
    void pushText(std::string_view text);
    void pushOperator(char op);
    void pushClose();
    std::int32_t rewritableMinus(ItemId item) const {
        if (!isOperand(item)) return 0;
        const OperandId o = operand(item);
        const std::int32_t minus = operands_.minusSigns(o);
        if (!operands_.startsWithMinus(o)) return minus;
        return minus - 1 + (isEndMarker(above(item)) ? 1 : 0);
    }
    // Every change of an item is framed by these two, so that the top
    // region's counts follow it.
    void forget(ItemId item) {
        Region& r = regions_.back();
        r.length -= length(item);
        r.rewritableMinus -= rewritableMinus(item);
    }
    void count(ItemId item) {
        Region& r = regions_.back();
        r.length += length(item);
        r.rewritableMinus += rewritableMinus(item);
    }
    std::string describe(ItemId item) const;

    std::string_view prepared_;
    OperandStore operands_;
    std::vector<Item> items_;
    std::vector<Region> regions_;
    // Of each closing bracket: the shape of the text after it up to the next
    // operator, closing brackets left out. It never changes: only the top
    // region changes, and the text after a ")" lies in a region below it
    // until the ")" is removed.
    std::vector<OperandShape> reaches_;
    std::vector<ItemId> products_, quotients_, sums_;
    ItemId top_;
};

}  // namespace vesmira
