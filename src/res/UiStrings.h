#pragma once

#include <array>

// Texts of the editor window that are not captions of its template (UTF-8).
namespace zq::res {

// String 101: the item the editor adds to its window menu, command 16.
inline constexpr char kAboutMenuItem[] = "ZqTrain のﾊﾞｰｼﾞｮﾝ情報(&A)...";
inline constexpr int kAboutCommand = 16;

// The three messages of a failed read-back ("%1", "%2": numbers).
inline constexpr char kNotAWholeNumber[] = "0 以上の整数を入力してください。";
inline constexpr char kOutOfRange[] = "%1 から %2 までの整数を入力してください。";
inline constexpr char kTooLong[] = "%1 文字以内で入力してください（全角文字は 2 文字分）。";

// The hint shown beside the caret when typing is refused ("%1": the character).
inline constexpr char kCannotUseCharacter[] = "「%1」は使用できない文字です。";
inline constexpr char kDigitsOnly[] = "ここには数字だけを入力できます。";
// A typed, pasted or committed text cut at the field's byte limit ("%1": the limit).
inline constexpr char kTooLongHint[] =
    "ここには %1 文字までしか入力できません（全角文字は 2 文字分）。";

// Shown when an operation ran out of memory; the document stays as it was before it.
inline constexpr char kOutOfMemory[] = "メモリが足りないため、この操作を続けられませんでした。";

// The capacity label, by the type of the train shown.
inline constexpr char kCapacityLabel[] = "定員";
inline constexpr char kLoadCapacityLabel[] = "積載量";

// Names for assistive tools of the controls that have no label of their own.
inline constexpr char kTrainListName[] = "列車一覧";
inline constexpr std::array<const char*, 7> kSlotHeads{"先", "２", "３", "４", "５", "６", "後"};
inline constexpr char kImageNumberSuffix[] = " 画像番号";
inline constexpr char kReversedSuffix[] = " 反転";
inline constexpr char kStepUpSuffix[] = " 増やす";
inline constexpr char kStepDownSuffix[] = " 減らす";

// The commands that manage the collection: the train list's context menu, and undo and redo in
// the window's context menu.
inline constexpr char kAddFromFilesItem[] = "追加読込...";
inline constexpr char kDeleteItem[] = "削除";
inline constexpr char kMoveUpItem[] = "上へ移動";
inline constexpr char kMoveDownItem[] = "下へ移動";
inline constexpr char kUndoItem[] = "元に戻す";
inline constexpr char kRedoItem[] = "やり直し";

} // namespace zq::res
