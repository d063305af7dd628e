#pragma once

// The text of the evaluator's operands. An operand's text is a queue of
// fragments, each pointing at a stretch of the prepared text or of a written
// value; no text is copied. Putting text in front of an operand, cutting
// characters off its front and joining two operands cost time for the
// fragments they touch, not for the length of the text, and the operand's
// shape (see OperandShape) is kept up to date the same way.
//
// A fragment is a pointer and a length, so the characters it points at must
// never move while the evaluation runs: the prepared text is not changed
// until the end, and written values go into blocks that are never
// reallocated.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compute/operand_shape.h"
#include "compute/typed_id.h"

namespace vesmira {

using OperandId = Id<struct OperandTag>;

class OperandStore {
public:
    // `textLength`: how long the working text is, to size the tables.
    explicit OperandStore(std::size_t textLength = 0);

    // Fragments point into the store's own first block, so it stays put.
    OperandStore(const OperandStore&) = delete;
    OperandStore& operator=(const OperandStore&) = delete;

    // A new operand with an empty text.
    OperandId add();

    // Puts `text` in front of the operand's text. The characters are not
    // copied: they must stay where they are while the store is used, as the
    // prepared text does and as keep() guarantees for written values.
    void prepend(OperandId operand, std::string_view text);

    // The operand's text becomes `text` (see prepend).
    void assign(OperandId operand, std::string_view text);

    // Cuts `count` characters, at most the whole text, off the operand's front.
    void dropFront(OperandId operand, std::int32_t count);

    // `to`'s text becomes `from`'s followed by its own; `from`'s becomes empty.
    void moveToFront(OperandId from, OperandId to);

    // A copy of a written value that stays where it is while the store lives.
    std::string_view keep(std::string_view value);

    [[nodiscard]] std::int32_t length(OperandId operand) const { return get(operand).length; }
    [[nodiscard]] std::string text(OperandId operand) const;
    // The text in one piece: the fragment itself when there is only one,
    // otherwise a copy in `scratch`.
    [[nodiscard]] std::string_view view(OperandId operand, std::string& scratch) const;

    // The minus signs in the text, and whether it begins with one.
    [[nodiscard]] std::int32_t minusSigns(OperandId operand) const { return get(operand).minus; }
    [[nodiscard]] bool startsWithMinus(OperandId operand) const {
        const FragmentId head = get(operand).head;
        return head != kNone && fragments_[head.index()].data[0] == '-';
    }

    // The shape of the operand's text. It is worked out from the fragments the
    // first time it is asked for, and from then on kept up to date with every
    // change; operands whose shape nobody asks for cost nothing extra. The
    // reference holds until the next change of the store.
    const OperandShape& shape(OperandId operand);

    // For the self-check: the operand's kept shapes and counts compared with
    // its text. Empty when they agree, else what differs.
    [[nodiscard]] std::string verify(OperandId operand) const;

private:
    using FragmentId = Id<struct FragmentTag>;
    using ShapeId = Id<struct ShapeTag>;

    struct Fragment {
        const char* data;
        std::int32_t size;
        std::int32_t minus;  // minus signs in it
        FragmentId next;
        ShapeId fold;  // see Operand
    };

    // While an operand keeps shapes, its queue is two stacks: the front part,
    // from `head` to `front`, and the back part after it. Each fragment of
    // the front part holds the shape of itself and the rest of the front
    // part; each fragment of the back part holds the shape of the back part up
    // to and including itself. Fragments come and go at the front and arrive
    // at the back, so one join per fragment keeps both right; when the front
    // part runs out, the back part is folded again from the right and becomes
    // the front part.
    struct Operand {
        FragmentId head, tail;
        FragmentId front;  // last fragment of the front part
        std::int32_t pieces = 0;
        std::int32_t length = 0;
        std::int32_t minus = 0;
        bool shaped = false;  // the folds are kept
        bool fresh = false;   // `whole` is the shape of the text
        ShapeId whole;        // of the two parts joined, once there are both
    };

    Operand& get(OperandId id) { return operands_[id.index()]; }
    const Operand& get(OperandId id) const { return operands_[id.index()]; }
    std::string_view fragmentText(FragmentId f) const {
        return {fragments_[f.index()].data, static_cast<std::size_t>(fragments_[f.index()].size)};
    }
    const OperandShape& fold(FragmentId f) const { return shapes_[fragments_[f.index()].fold.index()]; }
    void setFold(FragmentId f, OperandShape shape);
    FragmentId addFragment(std::string_view text);
    void pushFront(OperandId id, FragmentId f);
    void pushBack(OperandId id, FragmentId f);
    void popFront(OperandId id);
    void refold(OperandId id);
    void keepShapes(OperandId id);
    void clear(OperandId id);

    std::vector<Operand> operands_;
    std::vector<Fragment> fragments_;
    std::vector<OperandShape> shapes_;
    std::size_t shapesExpected_ = 0;
    std::vector<FragmentId> scratch_;
    // Written values: first in a block of the store's own, enough for the
    // short texts typed as amounts, then in blocks on the heap. A block is
    // never reallocated and fragments point into it, so a value's characters
    // stay where keep() put them.
    char first_[256];
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = first_;
    std::size_t room_ = sizeof first_;
};

}  // namespace vesmira
