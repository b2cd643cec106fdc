#include "app/StartFile.h"

#include "res/Version.h"
#include "save/FileName.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace zq {

namespace {

// Qt's options that take the next argument as their value, and those that take none (the
// platform plugins' and QApplication's, as of Qt 6).
const QSet<QString>& qtOptionsWithValue() {
    static const QSet<QString> options{
        QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
        QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
        QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
        QStringLiteral("-qwindowtitle"),    QStringLiteral("-style"),
        QStringLiteral("-stylesheet"),      QStringLiteral("-session"),
        QStringLiteral("-display"),         QStringLiteral("-geometry"),
        QStringLiteral("-title"),           QStringLiteral("-name"),
        QStringLiteral("-visual"),          QStringLiteral("-qmljsdebugger"),
        QStringLiteral("-fontengine"),      QStringLiteral("-dialogs"),
    };
    return options;
}

const QSet<QString>& qtFlags() {
    static const QSet<QString> flags{
        QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
        QStringLiteral("-nograb"),  QStringLiteral("-dograb"),
        QStringLiteral("-sync"),    QStringLiteral("-testability"),
        QStringLiteral("-qdebug"),  QStringLiteral("-nocrashhandler"),
    };
    return flags;
}

// "--style" is Qt's "-style"; "-style=fusion" carries its value.
QString qtOptionName(const QString& argument) {
    QString name = argument.startsWith(QStringLiteral("--")) ? argument.mid(1) : argument;
    return name.left(name.indexOf(u'='));
}

} // namespace

StartArguments readStartArguments(int argc, char** argv) {
    StartArguments start;
    bool options = true;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        // The name's bytes as given: Qt's decodeName would turn each byte that is not UTF-8 into
        // U+FFFD, and that name opens nothing.
        const QString argument = fileNameFromBytes(QByteArray(argv[i]));
        if (argument.isEmpty())
            continue;
        if (options && argument.startsWith(u'-')) {
            if (argument == QStringLiteral("--")) {
                options = false;
                continue;
            }
            if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
                return {StartArguments::Action::Help, {}};
            }
            if (argument == QStringLiteral("--version")) {
                return {StartArguments::Action::Version, {}};
            }
            const QString name = qtOptionName(argument);
            if (qtOptionsWithValue().contains(name)) {
                if (!argument.contains(u'='))
                    ++i; // its value
                continue;
            }
            if (qtFlags().contains(name))
                continue;
        }
        // Made absolute now: the working folder is the one the user started the program in.
        start.files << QFileInfo(argument).absoluteFilePath();
    }
    return start;
}

QString startFileArgument(int argc, char** argv) {
    const StartArguments start = readStartArguments(argc, argv);
    return start.files.isEmpty() ? QString() : start.files.front();
}

QString helpText(const QString& programName) {
    return QStringLiteral("使い方: %1 [ファイル]\n"
                          "列車データファイル (.dat) または単一列車ファイル (.zqt) を開いて"
                          "編集します。一度に開けるファイルは1つです。\n"
                          "  --help     この説明を表示して終了します\n"
                          "  --version  版数を表示して終了します\n")
        .arg(programName);
}

QString versionText() {
    return QStringLiteral("%1 %2\n").arg(QString::fromUtf8(version::kProductName),
                                         QString::fromUtf8(version::kFileVersion));
}

} // namespace zq
