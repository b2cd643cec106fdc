#include "CliTestSupport.h"

#include "ChildProcess.h"
#include "formats/LittleEndian.h"
#include "formats/TrainDataFile.h"

#include <QFile>
#include <QProcess>

namespace zq::test {

namespace {
QString g_program = QStringLiteral(ZQ_CLI_PATH);
}

void runCliFromAnywhere() {
    g_program = QFile::decodeName(programAnyUserCanRun(ZQ_CLI_PATH));
}

CliResult runCli(const QStringList& args, const QByteArray& input) {
    QProcess process;
    process.start(g_program, args);
    CliResult result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.outBytes = process.readAllStandardOutput();
    result.out = QString::fromUtf8(result.outBytes);
    result.err = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit)
        result.exit = process.exitCode();
    return result;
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
