/*
 * Turns a fault list into its printed lines and writes each to standard error, about one file.
 */
#include "cli/FaultList.h"

#include "cli/Output.h"

#include <QLocale>

namespace zq::cli {

QStringList FaultList::shown() const {
    QStringList all = lines_;
    if (count_ > kShown)
        all << QStringLiteral("… and %1 more")
                   .arg(QLocale(QLocale::English).toString(count_ - kShown));
    if (!final_.isEmpty())
        all << final_;
    return all;
}

void FaultList::print(const QString& file) const {
    for (const QString& line : shown())
        complain(file, line);
}

} // namespace zq::cli
