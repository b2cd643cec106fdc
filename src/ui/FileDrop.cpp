#include "ui/FileDrop.h"

#include "save/FileName.h"
#include "ui/EditorDialog.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace zq::ui {

FileDrop::FileDrop(EditorDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog_.setAcceptDrops(true);
    dialog_.installEventFilter(this);
    // Drags go to the innermost widget that accepts drops: the window itself or an edit.
    for (QWidget* child : dialog_.findChildren<QWidget*>())
        if (child->acceptDrops())
            child->installEventFilter(this);
}

QStringList FileDrop::droppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    // The path's percent-decoded bytes are the name: toLocalFile() would turn each byte that is
    // not UTF-8 into U+FFFD.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << fileNameFromBytes(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    return files;
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = droppedFiles(drop->mimeData());
    if (files.isEmpty())
        return QObject::eventFilter(watched, event);
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        QTimer::singleShot(0, &dialog_, [this, files] { dialog_.session().openFiles(files); });
    return true;
}

} // namespace zq::ui
