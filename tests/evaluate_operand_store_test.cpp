// The operand store against plain strings: random changes to a few operands,
// and after each one the text, the counts and the shape of every operand
// compared with a string that went through the same changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "compute/operand_shape.h"
#include "compute/operand_store.h"

namespace vesmira {
namespace {

// Compares every accessor of one operand with the plain string: text, length, count of "-", a
// leading "-", and view through a scratch buffer. The shape is compared only when askShape is set,
// so some operands go through changes without having their shape asked for. verify must return an
// empty text.
void expectSame(OperandStore& store, OperandId id, const std::string& text, bool askShape) {
    EXPECT_EQ(store.text(id), text);
    EXPECT_EQ(store.length(id), static_cast<std::int32_t>(text.size()));
    EXPECT_EQ(store.minusSigns(id), std::count(text.begin(), text.end(), '-'));
    EXPECT_EQ(store.startsWithMinus(id), !text.empty() && text[0] == '-');
    std::string scratch;
    EXPECT_EQ(store.view(id, scratch), text);
    if (askShape) {
        EXPECT_TRUE(store.shape(id) == shapeOf(text)) << "shape of \"" << text << "\"";
    }
    EXPECT_EQ(store.verify(id), "") << "for \"" << text << "\"";
}

TEST(OperandStore, NewOperandIsEmpty) {
    OperandStore store;
    const OperandId id = store.add();
    expectSame(store, id, "", true);
}

// One new operand per cut: the whole 77-character text, its shape asked for, then cut characters
// dropped. A cut equal to the size leaves an empty operand.
TEST(OperandStore, LongTextInPiecesCutAnywhere) {
    OperandStore store;
    const std::string text = "12345678901234567890123456789012345678901234567890,,,,,,,,,,,,,,,,,,,,,,,,e-5";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        const OperandId id = store.add();
        store.prepend(id, text);
        // The shape is asked for before the drop, so dropFront must bring an already computed
        // shape up to date.
        store.shape(id);
        store.dropFront(id, static_cast<std::int32_t>(cut));
        expectSame(store, id, text.substr(cut), true);
    }
}

// keep returns a string_view; all 2000 are checked only after every keep has been made, so earlier
// views must stay valid as the store grows.
TEST(OperandStore, KeptValuesStayWhereTheyWere) {
    OperandStore store;
    std::vector<std::string_view> kept;
    for (int i = 0; i < 2000; ++i) kept.push_back(store.keep(std::to_string(i * 7919)));
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(kept[static_cast<std::size_t>(i)], std::to_string(i * 7919));
}

// Changes in random order, with shapes asked for now and then, so that
// operands that keep shapes and operands that do not meet in every change.
TEST(OperandStore, FollowsPlainStringsThroughRandomChanges) {
    // A fixed seed makes every round repeatable.
    std::mt19937 rng(1508);
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const std::string alphabet = "0123456789.,eE -+x";
    for (int round = 0; round < 200; ++round) {
        OperandStore store;
        std::vector<OperandId> ids;
        std::vector<std::string> texts;
        for (int k = 0; k < 4; ++k) {
            ids.push_back(store.add());
            texts.emplace_back();
        }
        for (int change = 0; change < 60; ++change) {
            const std::size_t a = below(ids.size());
            std::string piece;
            // One piece in three is up to 79 characters, the rest up to 5, and n may be 0, so
            // empty pieces occur too.
            const std::size_t n = below(3) == 0 ? below(80) : below(6);
            for (std::size_t k = 0; k < n; ++k) piece += alphabet[below(alphabet.size())];
            switch (below(5)) {
                case 0:
                    store.prepend(ids[a], store.keep(piece));
                    texts[a] = piece + texts[a];
                    break;
                case 1:
                    store.assign(ids[a], store.keep(piece));
                    texts[a] = piece;
                    break;
                case 2: {
                    // count runs from 0 to the whole length, so dropping nothing and dropping
                    // everything both occur.
                    const std::size_t count = below(texts[a].size() + 1);
                    store.dropFront(ids[a], static_cast<std::int32_t>(count));
                    texts[a] = texts[a].substr(count);
                    break;
                }
                case 3: {
                    const std::size_t b = below(ids.size());
                    // Moving an operand onto itself is skipped; otherwise a's text goes before b's
                    // and a is left empty.
                    if (b == a) break;
                    store.moveToFront(ids[a], ids[b]);
                    texts[b] = texts[a] + texts[b];
                    texts[a].clear();
                    break;
                }
                default:
                    // This case changes no text; it only makes the operand compute its shape.
                    store.shape(ids[a]);
            }
            // After every change all four operands are compared, each with its shape asked for one
            // time in four.
            for (std::size_t k = 0; k < ids.size(); ++k) expectSame(store, ids[k], texts[k], below(4) == 0);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace vesmira
