// The status message a failed check shows in the caption and gives a screen reader.
#pragma once

#include <QString>

#include "engine/answer.h"

namespace pekano {

// The message for the check an outcome failed; it names the character that stopped it where
// there is one.
QString checkFailureMessage(const AnswerOutcome& outcome);

}  // namespace pekano
