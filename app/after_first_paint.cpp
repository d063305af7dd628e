#include "app/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace vesmira {

namespace {

// Watches the platform window until it is first exposed. The widgets paint
// while that expose is handled, so the action is queued behind it.
class FirstExposeWatch : public QObject {
public:
    FirstExposeWatch(QWindow* window, std::function<void()> action)
        : QObject(window), action_(std::move(action)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() && action_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, std::exchange(action_, nullptr));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void afterFirstPaint(QWidget& window, std::function<void()> action) {
    window.winId();  // makes the platform window, so that its expose can be watched
    QWindow* handle = window.windowHandle();
    if (handle->isExposed())
        QTimer::singleShot(0, handle, std::move(action));
    else
        new FirstExposeWatch(handle, std::move(action));
}

}  // namespace vesmira
