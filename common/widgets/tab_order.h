#pragma once

#include <QWidget>
#include <initializer_list>

namespace vesmira {

// Tab moves through `widgets` in the order given.
template <typename Widgets>
void chainTabOrder(const Widgets& widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

inline void chainTabOrder(std::initializer_list<QWidget*> widgets) {
    chainTabOrder<std::initializer_list<QWidget*>>(widgets);
}

}  // namespace vesmira
