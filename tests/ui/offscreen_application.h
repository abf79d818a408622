// The application of a benchmark or tool that drives the window on the offscreen platform and
// reads its own arguments: Qt is given the program's name alone, and its messages are kept to
// warnings, so that the program's output is its own.
#pragma once

#include <QApplication>
#include <QtGlobal>
#include <array>

#include "tests/ui/offscreen_messages.h"

namespace pekano::testing {

class OffscreenApplication {
 public:
  explicit OffscreenApplication(char* programName) : arguments_{programName, nullptr} {}

 private:
  // Before the application: the platform is chosen, and the first messages sent, as it starts.
  static bool prepare() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepOnlyWarnings();
    return true;
  }

  bool prepared_ = prepare();
  int argumentCount_ = 1;
  std::array<char*, 2> arguments_;
  QApplication application_{argumentCount_, arguments_.data()};
};

}  // namespace pekano::testing
