// The platform's widget style with the menu bar's overflow arrow made when it is first drawn.
#pragma once

namespace pekano {

// Every menu bar asks its style for the arrow of its overflow button as it is made, and making
// that icon reads an image through Qt's image-format plugins, which the program otherwise never
// loads: the six commands always fit the bar, so the arrow is never drawn. With this style the
// arrow is made the first time it is drawn. Measured with bench/startup (30 runs, Qt 6.4 on
// Xvfb): the program's resident memory once its window shows is 0.6 MiB smaller with it, 31.5
// instead of 32.1 MiB (PSS 26.4 instead of 27.1 MiB); the time to the window differed by less
// than the runs' spread.
// Call after the application object exists and before the window is made.
void useDeferredArrowStyle();

}  // namespace pekano
