#pragma once

#include "save/FileIdentity.h"

#include <QByteArray>
#include <QString>

namespace zq {

// The file a document was read from or last saved to, as it was then, so that a change another
// program made to it since is noticed before it is saved over, and told once.
class RememberedFile {
  public:
    // After a load or a save of `path`.
    void remember(const QString& path);
    void forget();

    // Whether `path` is the remembered file and another program changed it since (a file gone
    // is no change that a save could lose).
    bool changedOnDisk(const QString& path) const;

    // Whether the remembered file changed since it was read, saved or last reported here: true
    // once for each change.
    bool changeToReport();

  private:
    QByteArray path_;
    FileIdentity read_;
    FileIdentity reported_;
};

} // namespace zq
