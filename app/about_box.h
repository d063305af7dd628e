#pragma once

#include <QString>

class QWidget;

namespace vesmira {

inline constexpr char kAboutTitle[] = " 关于...";

// The About text: "    Vesmira2008 V" with the version, whose minor number
// has two digits below 10 ("2.00", "2.05") and its own digits from 10 on
// ("2.12"); an empty line; then what the program is, its licence and the
// maker's addresses, one a line, with no line break after the last.
QString aboutText(int major, int minor);

// Shows the About text in a modal box with the information icon and OK.
void showAboutBox(QWidget* parent, int major, int minor);

}  // namespace vesmira
