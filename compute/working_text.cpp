/*
 * Holds the working text as a stack of items pushed right to left from the prepared text, so the
 * top item is the leftmost. Items are operands, whose text lives in an OperandStore, operators,
 * also listed by kind, and closing brackets; a "(" never becomes one. Each ")" opens a region for
 * the items pushed above it, and removeClose folds that region into the one below. Every edit of
 * an item runs between forget and count, and verify recomputes links, regions, reaches and lists
 * from the items.
 */
#include "compute/working_text.h"

#include <algorithm>

#include "compute/prepare.h"

namespace vesmira {

namespace {

// A text for the self-check's messages, shortened.
std::string quoted(std::string text) {
    if (text.size() > 60) text = text.substr(0, 60) + "...";
    return "\"" + text + "\"";
}

}  // namespace

// Each item covers at least one prepared character and each later region starts at a ")", so these
// reservations are never outgrown; region 0 is the outer text.
WorkingText::WorkingText(std::string_view prepared) : prepared_(prepared), operands_(prepared.size()) {
    items_.reserve(prepared.size() + 1);
    regions_.reserve(static_cast<std::size_t>(std::count(prepared.begin(), prepared.end(), ')')) + 1);
    regions_.emplace_back();
}

// remove only marks items, so an id stays an index into items_ throughout.
ItemId WorkingText::newItem(ItemKind kind) {
    Item item;
    item.kind = kind;
    items_.push_back(item);
    return ItemId(items_.size() - 1);
}

// A run of characters up to an operator or bracket becomes one operand, minus included: "2*3+-4"
// pushes "-4", "+", "3", "*", "2".
void WorkingText::push(std::size_t from, std::size_t to) {
    std::size_t i = to;
    while (i > from) {
        const char c = prepared_[i - 1];
        if (isOperator(c)) {
            pushOperator(c);
            --i;
        } else if (c == ')') {
            pushClose();
            --i;
        } else {
            std::size_t j = i - 1;
            while (j > from && !isOperator(prepared_[j - 1]) && !isBracket(prepared_[j - 1])) --j;
            pushText(prepared_.substr(j, i - j));
            i = j;
        }
    }
}

void WorkingText::pushText(std::string_view text) {
    // Text pushed onto an operand joins it, as text left of a "(" does with the bracket's value on
    // top: pushing "2" onto "3" gives "23".
    if (isOperand(top_)) {
        prepend(top_, text);
        return;
    }
    const ItemId item = newItem(ItemKind::Operand);
    at(item).operand = operands_.add();
    operands_.prepend(at(item).operand, text);
    linkOnTop(item);
    count(item);
    Region& r = inside();
    r.top = item;
    if (r.bottom == kNone) r.bottom = item;
}

void WorkingText::pushOperator(char op) {
    const ItemId item = newItem(ItemKind::Operator);
    at(item).op = op;
    linkOnTop(item);
    count(item);
    Region& r = inside();
    r.top = item;
    if (r.bottom == kNone) r.bottom = item;
    // Lists grow in push order, so each runs rightmost first and a region's share starts at its
    // mark.
    if (op == '*')
        products_.push_back(item);
    else if (op == '/')
        quotients_.push_back(item);
    else if (op == '+')
        sums_.push_back(item);
}

void WorkingText::pushClose() {
    // Right before another ")" the reach is that one's; before an operator
    // there is none.
    ReachId reach;
    // The reach is stored once: for ")5)7" the leftmost ")" gets the shape of "57", its "5" joined
    // with the reach of the ")" below.
    if (isOperand(top_)) {
        reach = ReachId(reaches_.size());
        reaches_.push_back(this->reach(top_));
    } else if (top_ != kNone && kind(top_) == ItemKind::Close) {
        reach = at(top_).reach;
    }
    const ItemId item = newItem(ItemKind::Close);
    at(item).reach = reach;
    linkOnTop(item);
    // The new region's marks are the lists' sizes now, so operators pushed later belong to it; the
    // ")" itself counts toward no region.
    Region r;
    r.products = products_.size();
    r.quotients = quotients_.size();
    r.sums = sums_.size();
    regions_.push_back(r);
}

// The shape of the text from this operand rightwards as it runs on past the ")" after it, using
// that bracket's stored reach.
OperandShape WorkingText::reach(ItemId item) {
    const ItemId after = below(item);
    const OperandShape& own = operands_.shape(operand(item));
    if (after == kNone || kind(after) != ItemKind::Close || at(after).reach == kNone) return own;
    return join(own, reaches_[at(after).reach.index()]);
}

// The item below gets a new neighbour above. Only a leading minus of it
// cares: whether it stands after "#" may change.
bool WorkingText::leadsWithMinus(ItemId item) const {
    return isOperand(item) && operands_.startsWithMinus(operand(item));
}

void WorkingText::linkOnTop(ItemId item) {
    const ItemId down = top_;
    // forget must see the old neighbours and count the new ones.
    const bool recount = leadsWithMinus(down);
    if (recount) forget(down);
    at(item).down = down;
    at(item).up = kNone;
    if (down != kNone) at(down).up = item;
    top_ = item;
    if (recount) count(down);
}

// Marks the item removed rather than erasing it, so operator lists may still name it; only the top
// region's ends are updated.
void WorkingText::remove(ItemId item) {
    const ItemId up = above(item);
    const ItemId down = below(item);
    const bool recount = leadsWithMinus(down);
    forget(item);
    if (recount) forget(down);
    if (up != kNone)
        at(up).down = down;
    else
        top_ = down;
    if (down != kNone) at(down).up = up;
    if (recount) count(down);
    at(item).removed = true;
    Region& r = inside();
    const bool first = r.top == item;
    const bool last = r.bottom == item;
    // Removing a region's only item leaves it with no top and no bottom.
    if (first) r.top = last ? ItemId(kNone) : down;
    if (last) r.bottom = first ? ItemId(kNone) : up;
}

// As in prepend and dropFront, forget sees the old text and count the new one.
void WorkingText::write(ItemId item, std::string_view text) {
    forget(item);
    operands_.assign(operand(item), text);
    count(item);
}

void WorkingText::prepend(ItemId item, std::string_view text) {
    forget(item);
    operands_.prepend(operand(item), text);
    count(item);
}

void WorkingText::dropFront(ItemId item, std::int32_t n) {
    forget(item);
    operands_.dropFront(operand(item), n);
    count(item);
}

// Moves the top region's length and minus count to the region below and removes the ")". Returns
// the operand ending the joined run: the region's last, or the one after the ")" once it takes
// that text, so "3)7" becomes "37".
ItemId WorkingText::removeClose() {
    const Region inner = regions_.back();
    regions_.pop_back();
    Region& outer = inside();
    outer.length += inner.length;
    outer.rewritableMinus += inner.rewritableMinus;
    outer.top = inner.top;
    if (outer.bottom == kNone) outer.bottom = inner.bottom;
    const ItemId last = inner.bottom;
    remove(below(last));
    const ItemId after = below(last);
    if (!isOperand(after)) return last;
    // The region's last operand runs on into the text after the ")".
    forget(last);
    // Both texts change, so both are forgotten first; the emptied item then goes.
    forget(after);
    operands_.moveToFront(operand(last), operand(after));
    count(last);
    count(after);
    remove(last);
    return after;
}

std::string WorkingText::text() const {
    std::string out;
    // Top to bottom is left to right; "(" is never on the stack.
    for (ItemId i = top_; i != kNone; i = below(i)) {
        switch (kind(i)) {
            case ItemKind::Operand:
                out += operands_.text(operand(i));
                break;
            case ItemKind::Operator:
                out += op(i);
                break;
            case ItemKind::Close:
                out += ')';
                break;
        }
    }
    return out;
}

std::string WorkingText::describe(ItemId item) const {
    switch (kind(item)) {
        case ItemKind::Operand:
            return "operand " + quoted(operands_.text(operand(item)));
        case ItemKind::Operator:
            return std::string("operator \"") + op(item) + "\"";
        case ItemKind::Close:
            break;
    }
    return "\")\"";
}

std::string WorkingText::verify() const {
    // The stack, top to bottom, with the region of each item.
    std::vector<ItemId> stack;
    std::vector<std::size_t> regionOf(items_.size(), regions_.size());
    std::vector<std::size_t> depth(items_.size(), 0);
    std::size_t region = regions_.size() - 1;
    std::vector<Region> found(regions_.size());
    // `up` checks the up links while walking down; a ")" steps to the region below and adds to no
    // region's length.
    for (ItemId i = top_, up = kNone; i != kNone; up = i, i = below(i)) {
        if (removed(i) || above(i) != up) return describe(i) + " is linked wrongly";
        if (kind(i) == ItemKind::Close) {
            if (region == 0) return "more closing brackets than regions";
            --region;
            regionOf[i.index()] = region;
            depth[i.index()] = stack.size();
            stack.push_back(i);
            continue;
        }
        regionOf[i.index()] = region;
        depth[i.index()] = stack.size();
        stack.push_back(i);
        Region& r = found[region];
        if (r.top == kNone) r.top = i;
        r.bottom = i;
        r.length += length(i);
        r.rewritableMinus += rewritableMinus(i);
        if (kind(i) == ItemKind::Operand) {
            const std::string wrong = operands_.verify(operand(i));
            if (!wrong.empty()) return describe(i) + ": " + wrong;
        }
    }
    // Reaching the bottom must land in region 0, the outer text.
    if (region != 0) return "fewer closing brackets than regions";
    for (std::size_t k = 0; k < regions_.size(); ++k) {
        const Region& kept = regions_[k];
        const Region& r = found[k];
        if (kept.top != r.top || kept.bottom != r.bottom) return "a region's first or last item is wrong";
        if (kept.length != r.length) return "a region's length is wrong";
        if (kept.rewritableMinus != r.rewritableMinus) return "a region's count of minus signs is wrong";
    }

    // The reach of each ")", from the text after it.
    OperandShape after;
    // Bottom to top, `after` is the operand text to the right: it restarts at each operator and
    // runs on past a ")".
    for (std::size_t k = stack.size(); k-- > 0;) {
        const ItemId i = stack[k];
        if (kind(i) == ItemKind::Operand)
            after = join(shapeOf(operands_.text(operand(i))), after);
        else if (kind(i) == ItemKind::Operator)
            after = OperandShape{};
        else if ((at(i).reach == kNone ? OperandShape{} : reaches_[at(i).reach.index()]) != after)
            return "the kept shape after a \")\" is not the shape of the text after it";
    }

    // The operator lists: every operator of its kind on the stack, rightmost
    // first, each in the part of its list that belongs to its region; the
    // ones already removed are dropped from the lists later.
    struct List {
        char op;
        const std::vector<ItemId>* items;
        std::size_t Region::*mark;
    };
    const List lists[] = {{'*', &products_, &Region::products},
                          {'/', &quotients_, &Region::quotients},
                          {'+', &sums_, &Region::sums}};
    for (const List& list : lists) {
        std::size_t live = 0;
        std::size_t previous = stack.size();
        std::size_t owner = 0;
        for (std::size_t j = 0; j < list.items->size(); ++j) {
            while (owner + 1 < regions_.size() && regions_[owner + 1].*list.mark <= j) ++owner;
            const ItemId i = (*list.items)[j];
            if (removed(i)) continue;  // reduced, or cut off by a sum, and not yet dropped
            if (op(i) != list.op) return std::string("the list of \"") + list.op + "\" is wrong";
            // Later entries must lie higher on the stack, that is, further left.
            if (regionOf[i.index()] != owner || depth[i.index()] >= previous)
                return std::string("the list of \"") + list.op + "\" is out of order";
            previous = depth[i.index()];
            ++live;
        }
        std::size_t onStack = 0;
        for (ItemId i : stack)
            if (kind(i) == ItemKind::Operator && op(i) == list.op) ++onStack;
        // Counting live entries against the stack catches operators missing from a list.
        if (live != onStack) return std::string("the list of \"") + list.op + "\" misses some";
    }
    return {};
}

}  // namespace vesmira
