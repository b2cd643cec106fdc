#pragma once

class QCoreApplication;

namespace zq::ui {

// Loads Qt's own Japanese texts (the standard buttons はい/いいえ/キャンセル, the file dialogs)
// whatever the desktop's language, since every other word of the window is Japanese. The
// translator belongs to `app`. False when the translation is not installed: Qt's texts then
// stay English.
bool installJapaneseQtTexts(QCoreApplication& app);

} // namespace zq::ui
