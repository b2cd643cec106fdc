/*
 * Draws the progress line on standard error, rewriting it in place with a carriage return and an
 * erase-to-end escape, and wipes it on destruction if it was ever drawn.
 */
#include "cli/ProgressLine.h"

#include <cstdio>
#include <unistd.h>

namespace zq::cli {

ProgressLine::ProgressLine(QString what, qint64 total)
    : what_(std::move(what)), total_(total), enabled_(::isatty(fileno(stderr)) == 1) {
    timer_.start();
}

ProgressLine::~ProgressLine() {
    if (shown_)
        std::fputs("\r\033[K", stderr);
}

void ProgressLine::show(qint64 done) {
    constexpr double kMegabyte = 1024.0 * 1024.0;
    // With a known total, 52428800 done of 209715200 gives "25% (50 of 200 MB)", the percent by
    // integer division; with a total of -1 only the megabytes read are shown.
    const QString line =
        total_ > 0
            ? QStringLiteral("zqtrain-cli: %1: %2% (%3 of %4 MB)")
                  .arg(what_)
                  .arg(100 * done / total_)
                  .arg(done / kMegabyte, 0, 'f', 0)
                  .arg(total_ / kMegabyte, 0, 'f', 0)
            : QStringLiteral("zqtrain-cli: %1: %2 MB").arg(what_).arg(done / kMegabyte, 0, 'f', 0);
    std::fprintf(stderr, "\r%s\033[K", line.toUtf8().constData());
    std::fflush(stderr);
    shown_ = true;
    // Later redraws come at most every 250 ms.
    next_ = timer_.elapsed() + 250;
}

} // namespace zq::cli
