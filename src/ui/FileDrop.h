#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;

namespace zq {

class EditorDialog;

namespace ui {

// A file dropped anywhere onto the editor window is loaded or imported, as the load and import
// commands would after their file dialog (the save question first when the document is
// dirty). The edits, which would take a dropped file's name as text, leave it to the window.
// The file is opened once the drop has been answered, so that the program it came from is not
// kept waiting while the question is open.
class FileDrop : public QObject {
    Q_OBJECT
  public:
    explicit FileDrop(EditorDialog& dialog);

    // The local files a drop carries, in order; several are said, only the first opened.
    static QStringList droppedFiles(const QMimeData* data);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    EditorDialog& dialog_;
};

} // namespace ui
} // namespace zq
