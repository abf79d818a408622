// The one font family list of the window's texts.
#pragma once

#include <QFont>

namespace pekano {

// A proportional Japanese Gothic of the given pixel size: the first of the families a Debian
// desktop is likely to have, else the system's sans-serif.
QFont japaneseGothic(int pixelSize, bool bold = false);

}  // namespace pekano
