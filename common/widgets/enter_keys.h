#pragma once

#include <functional>
#include <initializer_list>

class QKeyEvent;
class QWidget;

namespace vesmira {

// What Enter does in one box of a page.
enum class OnEnter {
    Tab,                 // moves on as a Tab keystroke would (Enter-as-Tab)
    Calculate,           // runs the page's calculate procedure; the focus stays
    CalculateThenFocus,  // runs it, then puts the focus into `focus` (also after an error box)
    Focus,               // only puts the focus into `focus`
    PassOn,              // nothing: the box handles the key as usual
};

struct EnterRule {
    QWidget* box;
    OnEnter action;
    QWidget* focus = nullptr;
};

// Gives each box of a page its Enter rule, one row per box. `calculate` is
// what the Calculate rules run. The Enter keystroke itself always reaches the
// box unchanged afterwards.
void setEnterRules(std::initializer_list<EnterRule> rules, std::function<void()> calculate);

// Enter as the character code 13: Return or the keypad's Enter, alone or with
// Shift. With Ctrl, Alt or Meta it is another character and does nothing.
bool isEnterKey(const QKeyEvent& event);

}  // namespace vesmira
