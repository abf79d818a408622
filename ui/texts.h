// Every text of the window a user reads: captions, status messages, menu commands and the
// keypad's key captions. The one exception is the failure of a calculation: its message is the
// engine's, which knows no Qt (engine/failures.h), and the error box shows it as it comes.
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
// The status messages, also said by a screen reader, and the captions that show them.
inline const QString kWrongOrderMessage = QStringLiteral("入力した式に間違いがあります。");
inline const QString kEndsWithOperatorMessage = QStringLiteral("式の最後に記号があります。");
// A character that is not read, where dropping it would change the answer: %1 is the character.
inline const QString kBetweenNumbersMessage = QStringLiteral("数の間の「%1」は読めません。");
inline const QString kAfterNumberMessage = QStringLiteral("数の後の「%1」は読めません。");
inline const QString kBeforeNumberMessage = QStringLiteral("数の前の「%1」は読めません。");
// What those messages call characters that show nothing.
inline const QString kSpaceName = QStringLiteral("空白");
inline const QString kIdeographicSpaceName = QStringLiteral("全角空白");
inline const QString kTabName = QStringLiteral("タブ");
inline const QString kLineBreakName = QStringLiteral("改行");
// A paste longer than the line can hold, which is refused whole rather than cut.
inline const QString kPasteTooLongMessage = QStringLiteral("貼り付ける式が長すぎます。");
// A status message's caption: the name and two ordinary spaces before it, as in the prompt.
inline const QString kStatusCaptionStart = QStringLiteral("Pekano  ");
inline const QString kWrongOrderCaption = kStatusCaptionStart + kWrongOrderMessage;
inline const QString kEndsWithOperatorCaption = kStatusCaptionStart + kEndsWithOperatorMessage;
inline const QString kPasteTooLongCaption = kStatusCaptionStart + kPasteTooLongMessage;

inline const QString kCloseCommand = QStringLiteral("閉じる");
inline const QString kClearLineCommand = QStringLiteral("式の消去");
inline const QString kPasteCommand = QStringLiteral("式の貼り付け");
inline const QString kCopyAnswerCommand = QStringLiteral("答えのコピー");
inline const QString kClearHistoryCommand = QStringLiteral("履歴の消去");
inline const QString kShowKeypadCommand = QStringLiteral("キーボードの表示");
inline const QString kHideKeypadCommand = QStringLiteral("キーボードの非表示");

// What a screen reader says after each menu command. 閉じる needs nothing: the window goes, and
// the screen reader follows the focus to where it goes.
inline const QString kLineClearedMessage = QStringLiteral("式を消去しました。");
inline const QString kPastedMessage = QStringLiteral("式を貼り付けました。");
inline const QString kNothingToPasteMessage = QStringLiteral("貼り付ける式がありません。");
inline QString answerCopiedMessage(const QString& answer) {
  return QStringLiteral("答え「") + answer + QStringLiteral("」をコピーしました。");
}
inline const QString kNoAnswerToCopyMessage = QStringLiteral("コピーする答えがありません。");
inline const QString kHistoryClearedMessage = QStringLiteral("履歴を消去しました。");
inline const QString kKeypadShownMessage = QStringLiteral("キーボードを表示しました。");
inline const QString kKeypadHiddenMessage = QStringLiteral("キーボードを非表示にしました。");

// What a screen reader calls the controls.
inline const QString kLineName = QStringLiteral("式");
inline const QString kHistoryName = QStringLiteral("履歴");
inline const QString kKeypadName = QStringLiteral("キーボード");
inline const QString kMenuBarName = QStringLiteral("メニュー");
inline const QString kHistoryScrollBarName = QStringLiteral("履歴のスクロールバー");
// Long lines wrap, so this one never shows; a screen reader still lists it.
inline const QString kHistoryHorizontalScrollBarName = QStringLiteral("履歴の横スクロールバー");

// Keypad captions other than the digits, then what a screen reader calls those keys, and what it
// adds where the name alone leaves the key's work unclear.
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

inline constexpr char16_t kPointKeyName[] = u"小数点";
inline constexpr char16_t kPlusKeyName[] = u"足す";
inline constexpr char16_t kMinusKeyName[] = u"引く";
inline constexpr char16_t kTimesKeyName[] = u"掛ける";
inline constexpr char16_t kDivideKeyName[] = u"割る";
inline constexpr char16_t kEqualsKeyName[] = u"計算";
inline constexpr char16_t kDeleteBeforeKeyName[] = u"一文字消去";
inline constexpr char16_t kOpenBracketKeyName[] = u"開き括弧";
inline constexpr char16_t kCloseBracketKeyName[] = u"閉じ括弧";
inline constexpr char16_t kClearKeyName[] = u"全消去";

inline constexpr char16_t kEqualsKeyDescription[] = u"式を計算して答えを表示します";
inline constexpr char16_t kDeleteBeforeKeyDescription[] = u"カーソルの前の一文字を消します";
inline constexpr char16_t kClearKeyDescription[] = u"式をすべて消します";

}  // namespace pekano::texts
