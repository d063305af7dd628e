#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace vesmira {

// True when the pointer of `event` is over `widget`'s own surface, not over
// one of its controls: there the flat buttons lose their highlight.
inline bool overOwnSurface(const QWidget* widget, const QMouseEvent* event) {
    return !widget->childAt(event->position().toPoint());
}

}  // namespace vesmira
