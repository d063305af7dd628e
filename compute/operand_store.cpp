#include "compute/operand_store.h"

#include <algorithm>
#include <cstring>

namespace vesmira {

namespace {

// No fragment is longer than this, so cutting a few characters off the front
// of a long operand reads no more than this many again.
constexpr std::size_t kPieceLength = 32;

// Written values that outgrow the store's first block are kept in blocks of
// at least this size.
constexpr std::size_t kBlockSize = 4096;

const OperandShape kEmptyShape;

std::int32_t minusIn(std::string_view text) {
    return static_cast<std::int32_t>(std::count(text.begin(), text.end(), '-'));
}

}  // namespace

OperandStore::OperandStore(std::size_t textLength) {
    operands_.reserve(textLength / 2 + 1);
    fragments_.reserve(textLength + 1);
    shapesExpected_ = textLength / 2 + 16;
}

OperandId OperandStore::add() {
    operands_.emplace_back();
    return OperandId(operands_.size() - 1);
}

OperandStore::FragmentId OperandStore::addFragment(std::string_view text) {
    fragments_.push_back({text.data(), static_cast<std::int32_t>(text.size()), minusIn(text), kNone, kNone});
    return FragmentId(fragments_.size() - 1);
}

void OperandStore::setFold(FragmentId f, OperandShape shape) {
    Fragment& fragment = fragments_[f.index()];
    // Growing the table would move every shape in it; texts without brackets
    // may never need it at all.
    if (shapes_.capacity() == 0) shapes_.reserve(shapesExpected_);
    if (fragment.fold == kNone) {
        fragment.fold = ShapeId(shapes_.size());
        shapes_.push_back(std::move(shape));
    } else {
        shapes_[fragment.fold.index()] = std::move(shape);
    }
}

void OperandStore::pushFront(OperandId id, FragmentId f) {
    Operand& o = get(id);
    fragments_[f.index()].next = o.head;
    if (o.head == kNone) o.tail = f;
    if (o.shaped) {
        OperandShape own = shapeOf(fragmentText(f));
        if (o.front == kNone) {
            o.front = f;
            setFold(f, std::move(own));
        } else {
            setFold(f, join(own, fold(o.head)));
        }
    }
    o.head = f;
    ++o.pieces;
    o.length += fragments_[f.index()].size;
    o.minus += fragments_[f.index()].minus;
    o.fresh = false;
}

void OperandStore::pushBack(OperandId id, FragmentId f) {
    Operand& o = get(id);
    fragments_[f.index()].next = kNone;
    if (o.shaped) {
        OperandShape own = shapeOf(fragmentText(f));
        const bool backEmpty = o.tail == kNone || o.tail == o.front;
        setFold(f, backEmpty ? std::move(own) : join(fold(o.tail), own));
    }
    if (o.tail != kNone)
        fragments_[o.tail.index()].next = f;
    else
        o.head = f;
    o.tail = f;
    ++o.pieces;
    o.length += fragments_[f.index()].size;
    o.minus += fragments_[f.index()].minus;
    o.fresh = false;
}

void OperandStore::popFront(OperandId id) {
    if (get(id).shaped && get(id).front == kNone) refold(id);
    Operand& o = get(id);
    const FragmentId f = o.head;
    o.head = fragments_[f.index()].next;
    if (f == o.front) o.front = kNone;
    if (o.head == kNone) o.tail = kNone;
    --o.pieces;
    o.length -= fragments_[f.index()].size;
    o.minus -= fragments_[f.index()].minus;
    o.fresh = false;
}

// Every fragment becomes part of the front part, folded from the right.
void OperandStore::refold(OperandId id) {
    scratch_.clear();
    for (FragmentId f = get(id).head; f != kNone; f = fragments_[f.index()].next) scratch_.push_back(f);
    for (std::size_t k = scratch_.size(); k-- > 0;) {
        OperandShape own = shapeOf(fragmentText(scratch_[k]));
        setFold(scratch_[k], k + 1 == scratch_.size() ? std::move(own) : join(own, fold(scratch_[k + 1])));
    }
    get(id).front = get(id).tail;
}

void OperandStore::keepShapes(OperandId id) {
    if (get(id).shaped) return;
    refold(id);
    get(id).shaped = true;
    get(id).fresh = false;
}

void OperandStore::clear(OperandId id) {
    Operand& o = get(id);
    o.head = o.tail = o.front = kNone;
    o.pieces = o.length = o.minus = 0;
    o.shaped = o.fresh = false;
}

void OperandStore::prepend(OperandId id, std::string_view text) {
    if (text.size() <= kPieceLength) {
        if (!text.empty()) pushFront(id, addFragment(text));
        return;
    }
    // From the right, so that the first piece ends up in front.
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t start = end > kPieceLength ? end - kPieceLength : 0;
        pushFront(id, addFragment(text.substr(start, end - start)));
        end = start;
    }
}

void OperandStore::assign(OperandId id, std::string_view text) {
    clear(id);
    prepend(id, text);
}

void OperandStore::dropFront(OperandId id, std::int32_t count) {
    while (count > 0 && get(id).head != kNone) {
        const std::string_view piece = fragmentText(get(id).head);
        popFront(id);
        if (static_cast<std::int32_t>(piece.size()) <= count) {
            count -= static_cast<std::int32_t>(piece.size());
        } else {
            pushFront(id, addFragment(piece.substr(static_cast<std::size_t>(count))));
            count = 0;
        }
    }
}

void OperandStore::moveToFront(OperandId from, OperandId to) {
    if (get(from).head == kNone) return;
    if (!get(from).shaped && !get(to).shaped) {
        Operand& a = get(from);
        Operand& b = get(to);
        fragments_[a.tail.index()].next = b.head;
        if (b.head == kNone) b.tail = a.tail;
        b.head = a.head;
        b.pieces += a.pieces;
        b.length += a.length;
        b.minus += a.minus;
        b.fresh = false;
    } else {
        // The fragments of the shorter queue move one by one, so a fragment
        // that moves lands in a queue at least twice as long as before: none
        // moves more than log2 of their number times.
        keepShapes(from);
        keepShapes(to);
        scratch_.clear();
        if (get(from).pieces <= get(to).pieces) {
            for (FragmentId f = get(from).head; f != kNone; f = fragments_[f.index()].next)
                scratch_.push_back(f);
            for (std::size_t k = scratch_.size(); k-- > 0;) pushFront(to, scratch_[k]);
        } else {
            for (FragmentId f = get(to).head; f != kNone; f = fragments_[f.index()].next)
                scratch_.push_back(f);
            for (FragmentId f : scratch_) pushBack(from, f);
            const ShapeId whole = get(to).whole;
            get(to) = get(from);
            get(to).whole = whole;
            get(to).fresh = false;
        }
    }
    clear(from);
}

std::string_view OperandStore::keep(std::string_view value) {
    if (value.empty()) return {};
    if (value.size() > room_) {
        const std::size_t size = std::max(kBlockSize, value.size());
        blocks_.emplace_back(new char[size]);
        free_ = blocks_.back().get();
        room_ = size;
    }
    std::memcpy(free_, value.data(), value.size());
    const std::string_view kept(free_, value.size());
    free_ += value.size();
    room_ -= value.size();
    return kept;
}

std::string OperandStore::text(OperandId id) const {
    std::string out;
    out.reserve(static_cast<std::size_t>(get(id).length));
    for (FragmentId f = get(id).head; f != kNone; f = fragments_[f.index()].next) out += fragmentText(f);
    return out;
}

std::string_view OperandStore::view(OperandId id, std::string& scratch) const {
    const Operand& o = get(id);
    if (o.head == kNone) return {};
    if (o.head == o.tail) return fragmentText(o.head);
    scratch = text(id);
    return scratch;
}

const OperandShape& OperandStore::shape(OperandId id) {
    keepShapes(id);
    const Operand& o = get(id);
    const bool hasFront = o.front != kNone;
    const bool hasBack = o.tail != kNone && o.tail != o.front;
    if (!hasBack) return hasFront ? fold(o.head) : kEmptyShape;
    if (!hasFront) return fold(o.tail);
    // Both parts: their join is kept until the text changes.
    if (get(id).whole == kNone) {
        get(id).whole = ShapeId(shapes_.size());
        shapes_.emplace_back();
    }
    if (!get(id).fresh) {
        shapes_[get(id).whole.index()] = join(fold(get(id).head), fold(get(id).tail));
        get(id).fresh = true;
    }
    return shapes_[get(id).whole.index()];
}

std::string OperandStore::verify(OperandId id) const {
    const Operand& o = get(id);
    std::vector<FragmentId> queue;
    std::string text;
    std::int32_t minus = 0;
    std::size_t frontAt = queue.max_size();
    for (FragmentId f = o.head; f != kNone; f = fragments_[f.index()].next) {
        if (f == o.front) frontAt = queue.size();
        queue.push_back(f);
        text += fragmentText(f);
        if (fragments_[f.index()].minus != minusIn(fragmentText(f)))
            return "a fragment miscounts its minus signs";
        minus += fragments_[f.index()].minus;
    }
    if ((queue.empty() ? o.tail != kNone : queue.back() != o.tail) ||
        static_cast<std::size_t>(o.pieces) != queue.size() ||
        static_cast<std::size_t>(o.length) != text.size() || o.minus != minus)
        return "the counts of its fragments are wrong";
    if (!o.shaped) return {};
    if (o.front != kNone && frontAt == queue.max_size()) return "its front part ends outside its fragments";
    const std::size_t frontEnd = o.front == kNone ? 0 : frontAt + 1;
    OperandShape expected;
    for (std::size_t k = frontEnd; k-- > 0;) {
        expected = join(shapeOf(fragmentText(queue[k])), expected);
        if (fold(queue[k]) != expected) return "the kept shape of its front part is wrong";
    }
    expected = OperandShape{};
    for (std::size_t k = frontEnd; k < queue.size(); ++k) {
        expected = join(expected, shapeOf(fragmentText(queue[k])));
        if (fold(queue[k]) != expected) return "the kept shape of its back part is wrong";
    }
    const bool hasBack = o.tail != kNone && o.tail != o.front;
    const OperandShape front = o.front != kNone ? fold(o.head) : OperandShape{};
    const OperandShape back = hasBack ? fold(o.tail) : OperandShape{};
    if (o.fresh && o.front != kNone && hasBack && shapes_[o.whole.index()] != join(front, back))
        return "its kept shape is out of date";
    if (join(front, back) != shapeOf(text)) return "its shape is not the shape of its text";
    return {};
}

}  // namespace vesmira
