#pragma once

#include <QElapsedTimer>
#include <QString>

namespace zq::cli {

// A line on standard error that shows how far a long read has come: only when standard error
// is a terminal, and only once the read has taken more than a second. It is wiped at the end.
class ProgressLine {
  public:
    ProgressLine(QString what, qint64 total); // total bytes, or -1 when not known
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine();

    void update(qint64 done) {
        if (enabled_ && timer_.elapsed() >= next_)
            show(done);
    }

  private:
    void show(qint64 done);
    QString what_;
    qint64 total_;
    bool enabled_;
    bool shown_ = false;
    qint64 next_ = 1000; // milliseconds from the start
    QElapsedTimer timer_;
};

} // namespace zq::cli
