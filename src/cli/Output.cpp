/*
 * Each flush writes the whole buffer with one fwrite and keeps the first failure in ok_, after
 * which nothing more is written. finish also calls fflush, so a failure inside the stream's own
 * buffer is caught too.
 */
#include "cli/Output.h"

#include "save/FileName.h"

namespace zq::cli {

Output& Output::operator<<(const QString& text) {
    return *this << readableFileName(text).toStdString();
}

void Output::flush() {
    if (!buffer_.empty() && ok_)
        ok_ = std::fwrite(buffer_.data(), 1, buffer_.size(), to_) == buffer_.size();
    buffer_.clear();
}

bool Output::finish() {
    flush();
    if (ok_)
        ok_ = std::fflush(to_) == 0;
    return ok_;
}

int finishOutput(Output& out, int status) {
    if (out.finish())
        return status;
    complain(QStringLiteral("cannot write to standard output"));
    return kExitTrouble;
}

void complain(const QString& text) {
    std::fprintf(stderr, "zqtrain-cli: %s\n", readableFileName(text).toUtf8().constData());
}

void complain(const QString& path, const QString& text) {
    complain(path + QStringLiteral(": ") + text);
}

} // namespace zq::cli
