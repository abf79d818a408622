// Qt's messages while the window runs on the offscreen platform, for the tests and benchmarks
// that drive it there.
#pragma once

#include <QLatin1String>
#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace pekano::testing {

// The offscreen platform warns each time the window fixes its size to its controls; that is the
// window working as meant, so only that one warning is dropped. The rest go on to the handler
// installed before the first call.
inline void dropSizeHintWarnings() {
  static const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
        previous(type, context, message);
      });
}

// A benchmark's output is its figures: the size-hint warnings and Qt's debug and info messages
// are left out, anything else is printed bare.
inline void keepOnlyWarnings() {
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  dropSizeHintWarnings();
}

}  // namespace pekano::testing
