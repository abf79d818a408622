// Settings made once at start so that showing the window loads no more than it needs.
#pragma once

namespace pekano {

// Call after the application object exists and before the window is made:
// - every text without a font of its own (the menu bar, the title of the error box) uses the same
//   Japanese Gothic as the line, the history and the keypad, so one font file is read instead of
//   a Latin default plus a second Japanese face found by fallback;
// - the menu bar's overflow arrow is drawn only when the bar overflows: making it at once reads
//   an image through Qt's image-format plugins, which the program otherwise never needs.
void prepareLeanStart();

}  // namespace pekano
