// The one font family list of the window's texts.
#pragma once

#include <QFont>

namespace pekano {

// The IPA proportional Gothic of the given pixel size, which the package depends on: the layout
// is made for its metrics. Without it, the system's sans-serif.
QFont japaneseGothic(int pixelSize, bool bold = false);

}  // namespace pekano
