#include "engine/flat_reduction.h"

#include <algorithm>

#include "engine/character_class.h"
#include "engine/gap_text.h"
#include "engine/number_characters.h"
#include "engine/numbers.h"

namespace pekano {
namespace {

template <class Textual>
void joinSignsIn(Textual& s, int valueStart) {
  if (substringAt(s, valueStart - 1, 2) == u"+-") eraseAt(s, valueStart - 1, 1);
  if (substringAt(s, valueStart - 1, 2) == u"--") {
    eraseAt(s, valueStart - 1, 2);
    insertAt(s, valueStart - 1, u"+");
  }
}

struct OperatorCounts {
  int multiplicative = 0;  // "*" and "/"
  int additive = 0;        // "+" and "-" that are operators, not signs
};

enum class Pass { Multiplicative, Additive };

// One flat reduction in progress. The bounds of an operation (the position before its left
// operand, its operator, the position after its right operand) live as long as the reduction:
// when a pass finds no operator, or a scan has nothing to look at, the bounds of the previous
// operation stay and are used as they are.
class FlatReduction {
 public:
  explicit FlatReduction(Text flat) : text_(std::move(flat)) {}

  void multiplicativePass(int times) {
    // The first operator is searched for from here on. Everything in front of the left bound is
    // untouched by a splice and held no "*" or "/" (the operator was the first one), so the next
    // search starts at the left bound instead of position 1.
    int searchFrom = 1;
    for (int pass = 0; pass < times; ++pass) {
      findOperator(searchFrom, CharClass::MultiplyDivide);
      findLeftBound();
      findRightBound(Pass::Multiplicative);
      const int resultStart = reduceOneOperation(Pass::Multiplicative);
      // A negative product after "+" or "-" would leave two signs in a row, which the additive
      // pass reads as an empty operand.
      if (text_.at(resultStart) == u'-') joinSignsIn(text_, resultStart);
      searchFrom = std::max(1, leftBound_);
    }
  }

  void additivePass(int times) {
    // A sign at position 1 is never the operator. A splice rewrites the text after the left
    // bound, and the class of a character depends on up to two neighbours on each side (a
    // number's exponent), so classes stay as they were up to two positions before the left
    // bound, where no operator stood.
    int searchFrom = 2;
    for (int pass = 0; pass < times; ++pass) {
      findOperator(searchFrom, CharClass::AddSubtract);
      findLeftBound();
      findRightBound(Pass::Additive);
      reduceOneOperation(Pass::Additive);
      searchFrom = std::max(2, leftBound_ - 1);
    }
  }

  // Position 1 never holds an operator, and a "+" or "-" right after "*" or "/" is a sign.
  OperatorCounts countOperators() const {
    OperatorCounts counts;
    bool afterMultiplyDivide = false;
    const int length = text_.length();
    for (int p = 2; p <= length; ++p) {
      const CharClass charClass = classOf(text_, p);
      if (charClass == CharClass::MultiplyDivide) {
        ++counts.multiplicative;
        afterMultiplyDivide = true;
      } else if (charClass == CharClass::AddSubtract && !afterMultiplyDivide) {
        ++counts.additive;
      } else {
        afterMultiplyDivide = false;
      }
    }
    return counts;
  }

  Text release() { return text_.release(); }

 private:
  void findOperator(int from, CharClass wanted) {
    const int length = text_.length();
    for (int p = from; p <= length; ++p) {
      if (classOf(text_, p) == wanted) {
        operatorPos_ = p;
        return;
      }
    }
  }

  // The left operand runs back over number characters from the operator, and always takes
  // position 1 along once it gets there (a leading sign belongs to the operand).
  void findLeftBound() {
    for (int p = operatorPos_ - 1; p >= 1; --p) {
      if (classOf(text_, p) != CharClass::Number && p > 1) {
        leftBound_ = p;
        return;
      }
      if (p == 1) leftBound_ = 0;
    }
  }

  // In the multiplicative pass the character right after the operator always belongs to the
  // right operand, so "3*-2" reads "-2"; in the additive pass it does not.
  void findRightBound(Pass pass) {
    const int length = text_.length();
    const int firstBound = pass == Pass::Multiplicative ? operatorPos_ + 2 : operatorPos_ + 1;
    for (int p = operatorPos_ + 1; p <= length; ++p) {
      if (classOf(text_, p) != CharClass::Number && p >= firstBound) {
        rightBound_ = p;
        return;
      }
      if (p == length) rightBound_ = length + 1;
    }
  }

  // Cuts the two operands out around the operator, computes, splices the result in. Returns
  // where the result starts.
  int reduceOneOperation(Pass pass) {
    const double left = readOperand(text_.view(leftBound_ + 1, operatorPos_ - leftBound_ - 1));
    const double right = readOperand(text_.view(operatorPos_ + 1, rightBound_ - operatorPos_ - 1));
    const char16_t written = text_.at(operatorPos_);
    const char16_t op = pass == Pass::Multiplicative ? (written == u'*' ? u'*' : u'/')
                                                     : (written == u'+' ? u'+' : u'-');
    const double result = calculate(left, op, right);
    text_.erase(leftBound_ + 1, rightBound_ - leftBound_ - 1);
    text_.insert(formatNumber(result), leftBound_ + 1);
    return leftBound_ + 1;
  }

  GapText text_;
  int leftBound_ = 0;    // the position before the left operand, 0 when it starts the text
  int rightBound_ = 0;   // the position after the right operand
  int operatorPos_ = 0;  // the operator between them
};

}  // namespace

void joinSigns(Text& s, int valueStart) {
  joinSignsIn(s, valueStart);
}
void joinSigns(GapText& s, int valueStart) {
  joinSignsIn(s, valueStart);
}

Text reduceFlatExpression(Text flat) {
  FlatReduction reduction(std::move(flat));
  const OperatorCounts counts = reduction.countOperators();
  reduction.multiplicativePass(counts.multiplicative);
  reduction.additivePass(counts.additive);
  return reduction.release();
}

}  // namespace pekano
