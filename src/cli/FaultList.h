#pragma once

#include <QString>
#include <QStringList>

namespace zq::cli {

// The faults or findings of one input, one line each. At most kShown lines are kept: the rest
// are counted and said in one closing line ("… and 99,900 more"), so that a file of 100,000
// bad trains neither buries the terminal or a script's log nor fills the memory. A fault that
// ends the reading (malformed JSON) is kept apart and always shown, last.
class FaultList {
  public:
    static constexpr qint64 kShown = 100;

    void add(const QString& line) {
        if (count_++ < kShown)
            lines_ << line;
    }
    // Whether a further line would only be counted: the caller may spare making its text and
    // call count() instead.
    bool full() const { return count_ >= kShown; }
    void count() { ++count_; }
    // The fault that ended the reading.
    void stop(const QString& line) { final_ = line; }
    const QString& stopLine() const { return final_; }

    bool empty() const { return count_ == 0 && final_.isEmpty(); }
    qint64 total() const { return count_ + (final_.isEmpty() ? 0 : 1); }
    // The lines as they are shown: the kept ones, the count of the rest, the final fault.
    QStringList shown() const;
    // Each shown line on standard error, about `file`.
    void print(const QString& file) const;

  private:
    QStringList lines_;
    qint64 count_ = 0;
    QString final_;
};

} // namespace zq::cli
