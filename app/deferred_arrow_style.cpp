#include "app/deferred_arrow_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QProxyStyle>
#include <functional>
#include <optional>
#include <utility>

namespace pekano {
namespace {

// An icon made by its maker on first use.
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (!icon_) icon_ = make_();
    return *icon_;
  }

  std::function<QIcon()> make_;
  std::optional<QIcon> icon_;
};

// The platform's default style, with the overflow arrow that every menu bar asks for at
// construction made on first use.
class DeferredArrowStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which != SP_ToolBarHorizontalExtensionButton) {
      return QProxyStyle::standardIcon(which, option, widget);
    }
    // The option and the widget may be gone by the first paint; the arrow depends on neither
    // for a left-to-right window.
    return QIcon(new DeferredIconEngine(
        [this, which] { return baseStyle()->standardIcon(which, nullptr, nullptr); }));
  }
};

}  // namespace

void useDeferredArrowStyle() {
  QApplication::setStyle(new DeferredArrowStyle);
}

}  // namespace pekano
