// The one font family of the window's texts.
#pragma once

#include <QFont>

namespace pekano {

// The IPA proportional Gothic of the given pixel size, which the package depends on: the layout
// is made for its metrics. Without it, the system's sans-serif. Laid out without OpenType shaping
// where the script needs none.
QFont japaneseGothic(int pixelSize, bool bold = false);

// Makes the same Gothic, at the platform's size, the font of every text without a font of its
// own: the menu bar and the error box. One font file is then read for every text of the program,
// instead of a Latin default and a second, Japanese face found by fallback; unshaped as above.
// Call after the application object exists and before the window is made.
void useJapaneseGothicForEveryText();

// The font as it is, laid out without OpenType shaping where the script needs none.
QFont unshaped(QFont font);

}  // namespace pekano
