// Words for the engine's outcome enums, for test reports and mismatch descriptions.
#pragma once

#include "engine/answer.h"

namespace pekano::reference {

// Turns outcome enums into fixed string literals, so the caller gets a pointer that stays valid
// for the whole run and is never freed. The switches have no default, which lets a compiler that
// checks enum switches point out a value added without a word here.
inline const char* answerKindName(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::Nothing:
      return "nothing";
    case AnswerKind::CheckFailed:
      return "check failed";
    case AnswerKind::Answered:
      return "answered";
    case AnswerKind::Failed:
      return "failed";
  }
  // A value outside the named ones, such as one cast from an integer, still gives printable text.
  return "?";
}

inline const char* checkStatusName(CheckStatus status) {
  switch (status) {
    case CheckStatus::Passed:
      return "passed";
    case CheckStatus::WrongOrder:
      return "wrong order";
    case CheckStatus::EndsWithOperator:
      return "ends with an operator";
    case CheckStatus::NumbersRunTogether:
      return "numbers run together";
    case CheckStatus::UnreadSuffix:
      return "unread suffix";
    case CheckStatus::UnreadSign:
      return "unread sign";
  }
  return "?";
}

inline const char* failureKindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::Conversion:
      return "conversion";
    case FailureKind::DivisionByZero:
      return "division by zero";
    case FailureKind::InvalidOperation:
      return "invalid operation";
    case FailureKind::Overflow:
      return "overflow";
  }
  return "?";
}

}  // namespace pekano::reference
