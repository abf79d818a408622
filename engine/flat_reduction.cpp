#include "engine/flat_reduction.h"

#include <algorithm>

#include "engine/character_class.h"
#include "engine/gap_text.h"
#include "engine/number_characters.h"
#include "engine/numbers.h"

namespace pekano {

void joinSigns(GapText& s, int valueStart) {
  if (substringAt(s, valueStart - 1, 2) == u"+-") eraseAt(s, valueStart - 1, 1);
  if (substringAt(s, valueStart - 1, 2) == u"--") {
    eraseAt(s, valueStart - 1, 2);
    insertAt(s, valueStart - 1, u"+");
  }
}

namespace {

struct OperatorCounts {
  int multiplicative = 0;  // "*" and "/"
  int additive = 0;        // "+" and "-" that are operators, not signs
};

// What sets the two passes apart; everything else they do alike.
struct PassRules {
  CharClass operatorClass;
  // The pass's two operators. The one written at the operator's position is applied, and any
  // character but the first counts as the second: when a pass finds no operator, the previous
  // operation's position is used as it is, whatever now stands there.
  char16_t firstOperator;
  char16_t secondOperator;
  // Where the search for the first operator starts: a sign at position 1 is never the additive
  // operator.
  int searchStart;
  // Whether the character right after the operator always belongs to the right operand, as the
  // sign does in "3*-2". After "+" or "-" it does not, and a sign there leaves the operand empty.
  bool signTakenByRightOperand;
  // Whether a negative result merges with a "+" or "-" in front of it. A product must: "1+2*-3"
  // would otherwise leave "1+-6", whose additive operator has an empty right operand.
  bool negativeResultJoinsSigns;
};

constexpr PassRules kMultiplicativePass{CharClass::MultiplyDivide, u'*', u'/', 1, true, true};
constexpr PassRules kAdditivePass{CharClass::AddSubtract, u'+', u'-', 2, false, false};

// One flat reduction in progress. The bounds of an operation (the position before its left
// operand, its operator, the position after its right operand) live as long as the reduction:
// when a pass finds no operator, or a scan has nothing to look at, the bounds of the previous
// operation stay and are used as they are.
class FlatReduction {
 public:
  explicit FlatReduction(Text flat) : text_(std::move(flat)) {}

  // Carries out the first operation of the pass's kind, `times` times.
  void runPass(const PassRules& rules, int times) {
    int searchFrom = rules.searchStart;
    for (int pass = 0; pass < times; ++pass) {
      findOperator(searchFrom, rules.operatorClass);
      findLeftBound();
      findRightBound(rules.signTakenByRightOperand);
      const int resultStart = reduceOneOperation(rules);
      if (rules.negativeResultJoinsSigns && text_.at(resultStart) == u'-') {
        joinSigns(text_, resultStart);
      }
      // The next search need not start again at position 1. The text in front of the left bound
      // is as it was, and held no operator of this pass (the operator was the first one). The
      // class of a "+" or "-" depends on up to two characters after it (a number's exponent), so
      // a class can have changed from two positions before the first rewritten one on: the
      // search goes back to one position before the left bound.
      searchFrom = std::max(rules.searchStart, leftBound_ - 1);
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

  // The right operand runs over number characters from after the operator; the character right
  // after it is taken along whatever it is when the pass says so.
  void findRightBound(bool signTakenByRightOperand) {
    const int length = text_.length();
    const int firstBound = signTakenByRightOperand ? operatorPos_ + 2 : operatorPos_ + 1;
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
  int reduceOneOperation(const PassRules& rules) {
    const double left = readOperand(text_.view(leftBound_ + 1, operatorPos_ - leftBound_ - 1));
    const double right = readOperand(text_.view(operatorPos_ + 1, rightBound_ - operatorPos_ - 1));
    const char16_t op =
        text_.at(operatorPos_) == rules.firstOperator ? rules.firstOperator : rules.secondOperator;
    const double result = calculate(left, op, right);
    text_.erase(leftBound_ + 1, rightBound_ - leftBound_ - 1);
    text_.insert(leftBound_ + 1, formatNumber(result));
    return leftBound_ + 1;
  }

  GapText text_;
  int leftBound_ = 0;    // the position before the left operand, 0 when it starts the text
  int rightBound_ = 0;   // the position after the right operand
  int operatorPos_ = 0;  // the operator between them
};

}  // namespace

Text reduceFlatExpression(Text flat) {
  FlatReduction reduction(std::move(flat));
  const OperatorCounts counts = reduction.countOperators();
  reduction.runPass(kMultiplicativePass, counts.multiplicative);
  reduction.runPass(kAdditivePass, counts.additive);
  return reduction.release();
}

}  // namespace pekano
