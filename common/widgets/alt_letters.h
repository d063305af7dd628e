#pragma once

#include <QObject>

namespace vesmira {

// Keeps Alt+letter out of every text box, date picker and combo box of the
// application it watches. The flat buttons draw access letters ("计算(&S)")
// but only a click runs their command, so Alt+S is no keystroke the user
// means as text; without this a box would take it as the letter "s". The
// menus' Alt+I, Alt+O and Alt+H are shortcuts, which Qt tries before the
// keystroke reaches a box, so they still open their menus.
class AltLetterGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vesmira
