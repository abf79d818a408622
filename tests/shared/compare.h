// The engine against the reference engine on one input, shared by the differential test and the
// fuzzer. Each comparison returns the empty text when the two agree, and otherwise the input and
// what each of them gave.
#pragma once

#include <string>
#include <string_view>

#include "engine/answer.h"
#include "engine/text_ops.h"

namespace pekano::reference {

// The answer command: kind, status, expression, answer line, failure kind and message. The second
// form takes the engine's outcome for the line, already computed.
std::string answerMismatch(std::u16string_view line);
std::string answerMismatch(std::u16string_view line, const AnswerOutcome& engineOutcome);

// Normalising and checking a line: the status and the text as far as the normalisation got.
std::string normalisationMismatch(const Text& line);

// The flat reduction alone: the value or the failure.
std::string flatReductionMismatch(const Text& flat);

// A text read as an operand, by the engine's readOperand and by readNumber and storeAsDouble: the
// double, to the last bit, or the failure.
std::string operandReadingMismatch(const Text& text);

// A double written as text.
std::string numberWritingMismatch(double value);

}  // namespace pekano::reference
