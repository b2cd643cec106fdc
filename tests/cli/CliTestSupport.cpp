#include "CliTestSupport.h"

#include "ChildProcess.h"
#include "formats/LittleEndian.h"
#include "formats/TrainDataFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <deque>
#include <memory>

namespace zq::test {

namespace {

QString g_program = QStringLiteral(ZQ_CLI_PATH);

// Starts the tool and hands it its standard input; false when it could not be started.
bool startCli(QProcess& process, const CliRun& run) {
    process.start(g_program, run.args);
    if (!process.waitForStarted(10000))
        return false;
    process.write(run.input);
    process.closeWriteChannel();
    return true;
}

// Waits for a started tool to end, at most until `deadline`, and collects what it left.
CliResult finishCli(QProcess& process, const QDeadlineTimer& deadline) {
    CliResult result;
    if (!process.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
        process.kill();
        process.waitForFinished();
        result.abnormalEnd = QStringLiteral("did not end in time and was killed");
        return result;
    }
    result.outBytes = process.readAllStandardOutput();
    result.out = QString::fromUtf8(result.outBytes);
    result.err = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit)
        result.exit = process.exitCode();
    else
        // QProcess gives no signal number for a crash; its error string is what it knows.
        result.abnormalEnd = QStringLiteral("crashed (%1)").arg(process.errorString());
    return result;
}

} // namespace

void runCliFromAnywhere() {
    g_program = QFile::decodeName(programAnyUserCanRun(ZQ_CLI_PATH));
}

CliResult runCli(const QStringList& args, const QByteArray& input) {
    QProcess process;
    if (!startCli(process, {args, input}))
        return {};
    return finishCli(process, QDeadlineTimer(120000));
}

std::vector<CliResult> runCliBatch(const std::vector<CliRun>& runs, int timeoutMs) {
    // A few at once hide the start-up time of each; they end in about the order they started.
    const std::size_t width = std::clamp(QThread::idealThreadCount(), 1, 4);
    struct Running {
        std::size_t index;
        std::unique_ptr<QProcess> process;
        QDeadlineTimer deadline;
    };
    std::vector<CliResult> results(runs.size());
    std::deque<Running> running;
    std::size_t next = 0;
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && running.size() < width) {
            Running r{next, std::make_unique<QProcess>(), QDeadlineTimer(timeoutMs)};
            if (startCli(*r.process, runs[next]))
                running.push_back(std::move(r));
            else
                results[next].abnormalEnd = QStringLiteral("could not be started");
            ++next;
        }
        if (running.empty())
            continue;
        results[running.front().index] =
            finishCli(*running.front().process, running.front().deadline);
        running.pop_front();
    }
    return results;
}

QByteArray rawBlock(const TrainRecord& record) {
    QByteArray block = blockBytes(record);
    le::write32(reinterpret_cast<unsigned char*>(block.data()) + 1124, record.patternCount);
    return block;
}

QString CliTest::file(const QString& name, const QByteArray& bytes) const {
    writeAll(path(name), bytes);
    return path(name);
}

QString CliTest::trains(const QString& name, const std::vector<TrainRecord>& records) const {
    if (name.endsWith(QStringLiteral(".zqt")))
        return file(name, blockBytes(records.at(0)));
    return file(name, savedBytes(records));
}

QByteArray CliTest::savedBytes(const std::vector<TrainRecord>& records) const {
    TrainList list;
    for (const TrainRecord& r : records)
        list.appendCopy(r);
    const QString scratch = path(QStringLiteral("scratch-save.dat"));
    QFile::remove(scratch);
    if (saveTrainDataFile(scratch, list) != FileStatus::Ok)
        throw std::runtime_error("cannot save the expected file");
    QByteArray bytes = readAll(scratch);
    QFile::remove(scratch);
    return bytes;
}

bool CliTest::exists(const QString& name) const {
    return QFile::exists(path(name));
}

} // namespace zq::test
