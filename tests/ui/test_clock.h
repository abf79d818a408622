// Time for the window's tests and benchmarks: the window's timers never tick by the wall clock. A
// test moves the clock on, and each running timer ticks at its interval after it started, in time
// order, as it would for a user who waits that long. A test is then as fast and as repeatable as
// the machine allows, however long the time it covers.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QProperty>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace pekano::testing {

class TestClock final : public QObject {
 public:
  // Takes over the named timers of `owner` and of everything it holds: the window's own.
  explicit TestClock(QObject& owner) {
    for (QTimer* timer : owner.findChildren<QTimer*>()) {
      if (timer->objectName().isEmpty()) continue;
      timer->installEventFilter(this);
      timers_.push_back({timer, std::nullopt});
    }
    // A timer started again while it runs stays active, and a look at it afterwards cannot tell;
    // its start and stop themselves tell the clock, so a restart counts its interval from now.
    starts_.reserve(timers_.size());
    for (std::size_t index = 0; index < timers_.size(); ++index) {
      starts_.push_back(timers_[index].timer->bindableActive().addNotifier(
          [this, index] { startedOrStopped(timers_[index]); }));
    }
    notice();
  }
  ~TestClock() override {
    for (const Timer& each : timers_) each.timer->removeEventFilter(this);
  }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;

  // Milliseconds since the clock was made.
  qint64 now() const { return now_; }

  // Whether any timer runs: whether anything is still to happen by itself.
  bool running() {
    notice();
    return std::any_of(timers_.begin(), timers_.end(),
                       [](const Timer& each) { return each.due.has_value(); });
  }

  // Takes note of the timers started and stopped since the last look: one started since then
  // ticks one interval after now. Called after every user action; no time passes during one.
  void notice() {
    for (Timer& each : timers_) {
      if (!each.timer->isActive()) {
        each.due.reset();
      } else if (!each.due) {
        each.due = now_ + each.timer->interval();
      }
    }
  }

  // Moves the clock to the next tick of a running timer and delivers every tick due then.
  // Returns false, the clock standing still, when no timer runs.
  bool nextTick() {
    const std::optional<qint64> next = nextDue();
    if (!next) return false;
    now_ = *next;
    deliverDueTicks();
    return true;
  }

  // Moves the clock on by `milliseconds`, delivering the ticks due on the way in time order.
  void advance(qint64 milliseconds) {
    const qint64 until = now_ + milliseconds;
    for (std::optional<qint64> next = nextDue(); next && *next <= until; next = nextDue()) {
      now_ = *next;
      deliverDueTicks();
    }
    now_ = until;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::Timer && !delivering_;
  }

 private:
  struct Timer {
    QTimer* timer;
    std::optional<qint64> due;
  };

  std::optional<qint64> nextDue() {
    notice();
    std::optional<qint64> next;
    for (const Timer& each : timers_) {
      if (each.due && (!next || *each.due < *next)) next = each.due;
    }
    return next;
  }

  // A timer that runs on after its tick ticks again one interval later.
  void deliverDueTicks() {
    for (Timer& each : timers_) {
      if (!each.due || *each.due > now_) continue;
      each.due.reset();
      // An earlier tick at the same moment may have stopped it.
      if (!each.timer->isActive()) continue;
      QTimerEvent tick(each.timer->timerId());
      delivering_ = true;
      QCoreApplication::sendEvent(each.timer, &tick);
      delivering_ = false;
    }
    notice();
  }

  void startedOrStopped(Timer& each) const {
    if (each.timer->isActive()) {
      each.due = now_ + each.timer->interval();
    } else {
      each.due.reset();
    }
  }

  std::vector<Timer> timers_;
  std::vector<QPropertyNotifier> starts_;
  qint64 now_ = 0;
  bool delivering_ = false;
};

}  // namespace pekano::testing
