// Where a text attribute run starts and ends, for the texts whose runs Qt reports wrongly.
#pragma once

#include <optional>

class QAccessibleInterface;

namespace pekano {

// A run of characters that share their text attributes: [start, end).
struct AttributeRun {
  int start;
  int end;
};

// The attribute run around `offset` in the text of `accessible`, where Qt's own answer would be
// wrong; nothing where Qt's answer stands.
//
// A run holds the character at its offset. Qt's line edits have no text attributes, and answer
// every offset with an empty run that starts and ends there. A screen reader that joins the runs
// of a line, as Orca does to find the line's language before it says the line when the focus
// comes to it or the caret moves there by a click, then ends the line at the start of the last
// run: one character short. A text without attributes is one run, the whole text.
std::optional<AttributeRun> correctedAttributeRun(QAccessibleInterface* accessible, int offset);

}  // namespace pekano
