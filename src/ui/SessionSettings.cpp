#include "ui/SessionSettings.h"

#include <QSettings>
#include <QTemporaryDir>

namespace zq::ui::session_settings {

namespace {

void pointUserSettingsAt(const QString& folder) {
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

// Not a folder of this or any user: /proc refuses to create anything in it.
QString nowhere() {
    return QStringLiteral("/proc/self/no-settings");
}

} // namespace

void start() {
    pointUserSettingsAt(nowhere());
}

void useTemporaryFolder() {
    static QTemporaryDir folder;
    static const bool pointed = [] {
        pointUserSettingsAt(folder.isValid() ? folder.path() : nowhere());
        return true;
    }();
    (void)pointed;
}

} // namespace zq::ui::session_settings
