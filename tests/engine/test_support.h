// Helpers shared by the engine tests: row names for parameterised tables and checks of the
// engine's failures.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "engine/answer.h"
#include "engine/failures.h"
#include "engine/text_ops.h"
#include "engine/utf8.h"
#include "tests/shared/outcome_names.h"

namespace pekano::testing {

// Every table row carries a descriptive `name`, which becomes the test's name.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

// The failure must be of the given kind, with exactly the given message.
inline ::testing::AssertionResult isFailure(const CalcError& error, FailureKind kind,
                                            const Text& message) {
  if (error.kind() != kind) {
    return ::testing::AssertionFailure()
           << "failed with " << reference::failureKindName(error.kind()) << " instead of "
           << reference::failureKindName(kind);
  }
  if (error.message() != message) {
    return ::testing::AssertionFailure() << "message \"" << toUtf8(error.message())
                                         << "\" instead of \"" << toUtf8(message) << "\"";
  }
  return ::testing::AssertionSuccess();
}

// Runs action, which must throw CalcError of the given kind with exactly the given message.
template <class Action>
::testing::AssertionResult failsWith(Action&& action, FailureKind kind, const Text& message) {
  try {
    std::forward<Action>(action)();
  } catch (const CalcError& error) {
    return isFailure(error, kind, message);
  }
  return ::testing::AssertionFailure() << "no failure raised";
}

// The conversion failure's message for the offered text.
inline Text conversionMessage(const Text& offered) {
  return u"'" + offered + u"' は浮動小数点数ではありません";
}

// The text the error box shows for a message: every message of the engine ends in a character
// above ".", so a full stop follows.
inline Text boxText(const Text& message) {
  return message + u".";
}

inline const Text kDivisionByZeroMessage = u"0 による浮動小数点数除算";
inline const Text kInvalidOperationMessage = u"不正な浮動小数点数演算命令";
inline const Text kOverflowMessage = u"浮動小数点数のオーバーフロー";

}  // namespace pekano::testing

namespace pekano {

// gtest prints the outcome enums in words when an expectation on them fails.
inline void PrintTo(AnswerKind kind, std::ostream* out) {
  *out << reference::answerKindName(kind);
}
inline void PrintTo(CheckStatus status, std::ostream* out) {
  *out << reference::checkStatusName(status);
}
inline void PrintTo(FailureKind kind, std::ostream* out) {
  *out << reference::failureKindName(kind);
}

}  // namespace pekano
