#pragma once

#include "save/FileName.h"

#include <QString>

// The texts the session shows: questions, messages, dialog filters and title parts. A file
// name in them is shown readably: bytes that are not UTF-8 as \xNN.
namespace zq::texts {

inline QString appTitle() {
    return QStringLiteral("ZqTrainDataｴﾃﾞｨﾀ");
}
inline QString newDocumentName() {
    return QStringLiteral(" - 新規 - ");
}
inline QString titleSeparator() {
    return QStringLiteral(" - ");
}
inline QString dirtyMark() {
    return QStringLiteral(" *");
}
inline QString countLabel(int count) {
    return QStringLiteral("列車数%1").arg(count);
}

inline QString saveCaption() {
    return QStringLiteral("データの保存確認");
}
inline QString replaceQuestion() {
    return QStringLiteral("データが変更されています。保存しますか？");
}
inline QString exitQuestion() {
    return QStringLiteral("データが変更されています。終了前に保存しますか？");
}

inline QString openError() {
    return QStringLiteral("ファイルオープンエラー");
}
// A message about a file the user handed over without a file dialog, naming it.
inline QString aboutFile(const QString& message, const QString& path) {
    return message + QStringLiteral("\n") + readableFileName(path);
}
// Several files handed over at once (the command line, a drop): only the first is opened.
inline QString onlyFirstOpened(const QString& name) {
    return QStringLiteral("一度に開けるファイルは1つです。「%1」だけを開きました。")
        .arg(readableFileName(name));
}
inline QString noneOfSeveralOpened() {
    return QStringLiteral("一度に開けるファイルは1つです。ほかのファイルは開きませんでした。");
}
// A file that opened but could not be written whole (a full disk, for example).
inline QString writeError() {
    return QStringLiteral("ファイル書き込みエラー");
}
// A file too large for the memory there is: nothing was read or written.
inline QString outOfMemory() {
    return QStringLiteral("メモリが足りないため、ファイルを読み書きできません");
}
// A write in place that failed, and the old content could not be put back either.
inline QString writeErrorNotRestored() {
    return QStringLiteral("ファイル書き込みエラー\n元の内容に戻せませんでした");
}
// A save target that is no data file: a folder, a device, a pipe, a file of /proc.
inline QString notRegularFile() {
    return QStringLiteral("通常のファイルではないため保存できません");
}
// Another program kept the file locked while saving it: nothing was read or written.
inline QString fileBusy() {
    return QStringLiteral(
        "他のプログラムがこのファイルを保存中です。しばらくしてからやり直してください");
}
// Writing in place needs a copy of the old content on disk first, and none could be made.
inline QString noSafetyCopy() {
    return QStringLiteral("元の内容の控えを作れないため、保存できません");
}
// Another program changed the file since it was read or saved here.
inline QString changedOnDiskQuestion(const QString& name) {
    return QStringLiteral(
               "「%1」は、読み込んだ後に他のプログラムで変更されています。上書きしますか？")
        .arg(readableFileName(name));
}
inline QString changedOnDiskNotice(const QString& name) {
    return QStringLiteral("「%1」は、読み込んだ後に他のプログラムで変更されました。")
        .arg(readableFileName(name));
}
// A save that wrote the file in place was interrupted: its old content was kept.
inline QString interruptedSaveCaption() {
    return QStringLiteral("中断された保存");
}
inline QString interruptedSaveQuestion(const QString& name) {
    return QStringLiteral("「%1」の前回の保存は途中で中断されたため、内容が壊れている可能性があり"
                          "ます。保存前の内容の控えがあります。保存前の内容に戻しますか？")
        .arg(readableFileName(name));
}
inline QString noTrainSelected() {
    return QStringLiteral("列車が選択されていません");
}
inline QString selectCopySource() {
    return QStringLiteral("コピー元列車を選択してください");
}

inline QString deleteCaption() {
    return QStringLiteral("列車の削除");
}
inline QString deleteQuestion(const QString& name) {
    return QStringLiteral("列車「%1」を削除しますか？").arg(name);
}
inline QString cannotDeleteLast() {
    return QStringLiteral("最後の列車は削除できません");
}
inline QString unreadableFiles() {
    return QStringLiteral("次のファイルは読み込めませんでした。列車は追加されていません:");
}
inline QString findCaption() {
    return QStringLiteral("列車の検索");
}
inline QString findLabel() {
    return QStringLiteral("列車名の一部:");
}
inline QString notFound(const QString& text) {
    return QStringLiteral("「%1」を含む列車は見つかりません").arg(text);
}

inline QString trainFilesFilter() {
    return QStringLiteral("列車ファイル(*.dat *.zqt)|*.dat;*.zqt|ZqTrainDataファイル(*.dat)|*.dat|"
                          "zqtファイル(*.zqt)|*.zqt|すべてのファイル(*)|*||");
}
inline QString trainDataFilter() {
    return QStringLiteral("ZqTrainDataファイル(*.dat)|*.dat||");
}
inline QString singleTrainFilter() {
    return QStringLiteral("zqtファイル(*.zqt)|*.zqt||");
}
inline QString trainDataExtension() {
    return QStringLiteral("dat");
}
inline QString singleTrainExtension() {
    return QStringLiteral("zqt");
}
inline QString defaultTrainDataName() {
    return QStringLiteral("TrainData.dat");
}

} // namespace zq::texts
