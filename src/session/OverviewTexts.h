/*
 * Builds the Japanese captions, questions and labels of the commands on many trains, filling
 * counts, column names and file names in through arg.
 */
#pragma once

#include <QString>

// Texts of the commands on many trains at once.
namespace zq::texts::overview {

inline QString windowTitle(const QString& mainTitle) {
    // A fixed prefix before the main window's title.
    return QStringLiteral("列車一覧 - ") + mainTitle;
}
inline QString deleteQuestion(int count) {
    return QStringLiteral("選択した %1 本の列車を削除しますか？").arg(count);
}
inline QString exportFolderCaption() {
    return QStringLiteral("zqt出力先のフォルダ");
}
inline QString exportCaption() {
    return QStringLiteral("zqt出力");
}
inline QString replaceQuestion(const QString& fileName) {
    // The file name is inserted as given, not passed through readableFileName.
    return QStringLiteral("「%1」は既にあります。置き換えますか？").arg(fileName);
}
inline QString notWritten() {
    return QStringLiteral("次のファイルは書き込めませんでした:");
}
inline QString bulkCaption() {
    return QStringLiteral("一括変更");
}
inline QString bulkColumnLabel(int count) {
    return QStringLiteral("選択した %1 本の列車で変更する項目:").arg(count);
}
inline QString bulkValueLabel(const QString& column) {
    return QStringLiteral("%1 の新しい値:").arg(column);
}

} // namespace zq::texts::overview
