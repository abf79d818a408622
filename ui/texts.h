// Every text of the window a user reads: captions, status messages, menu commands and the
// keypad's key captions.
#pragma once

#include <QString>

namespace pekano::texts {

// The application's display name, also the title of the error box.
inline const QString kApplicationTitle = QStringLiteral("ペカノ");

// The caption at start: the name, an ordinary space, an ideographic space, then the prompt.
inline const QString kStartCaption =
    QStringLiteral("Pekano \u3000式を入力してリターンキーを押してください。");
// The caption whenever an expression passes the checks: two ordinary spaces after the name.
inline const QString kPromptCaption =
    QStringLiteral("Pekano  式を入力してリターンキーを押してください。");
inline const QString kWrongOrderCaption = QStringLiteral("Pekano  入力した式に間違いがあります。");
inline const QString kEndsWithOperatorCaption =
    QStringLiteral("Pekano  式の最後に記号があります。");

inline const QString kCloseCommand = QStringLiteral("閉じる");
inline const QString kClearLineCommand = QStringLiteral("式の消去");
inline const QString kPasteCommand = QStringLiteral("式の貼り付け");
inline const QString kCopyAnswerCommand = QStringLiteral("答えのコピー");
inline const QString kClearHistoryCommand = QStringLiteral("履歴の消去");
inline const QString kShowKeypadCommand = QStringLiteral("キーボードの表示");
inline const QString kHideKeypadCommand = QStringLiteral("キーボードの非表示");

// Keypad captions other than the digits.
inline constexpr char16_t kPointKey[] = u"・";
inline constexpr char16_t kPlusKey[] = u"＋";
inline constexpr char16_t kMinusKey[] = u"－";
inline constexpr char16_t kTimesKey[] = u"×";
inline constexpr char16_t kDivideKey[] = u"÷";
inline constexpr char16_t kEqualsKey[] = u"＝";
inline constexpr char16_t kDeleteBeforeKey[] = u"Ｃ";
inline constexpr char16_t kOpenBracketKey[] = u"（";
inline constexpr char16_t kCloseBracketKey[] = u"）";
inline constexpr char16_t kClearKey[] = u"AC";

}  // namespace pekano::texts
