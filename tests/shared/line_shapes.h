// Expression lines of the shapes users paste, at any length: the benchmark times the answer
// command on them and the differential test compares the engine with the reference on them.
#pragma once

#include <string>
#include <vector>

#include "engine/text_ops.h"

namespace pekano::shapes {

struct Shape {
  std::string name;
  // A line of exactly `length` UTF-16 units.
  Text (*make)(int length);
};

// Short lines typed by hand, in microseconds territory.
struct TypicalLine {
  std::string name;
  Text line;
};

const std::vector<TypicalLine>& typicalLines();

// Flat sum, product chain, mixed chain, long sum then long product, bracket groups, deep
// nesting, full-width paste, junk-heavy paste.
const std::vector<Shape>& sizedShapes();

}  // namespace pekano::shapes
