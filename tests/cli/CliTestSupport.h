#pragma once

#include "Fixtures.h"
#include "model/TrainRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zq::test {

struct CliResult {
    int exit = -1; // -1 when the tool crashed or hung
    QString out;
    QString err;
    QByteArray outBytes; // standard output as it came, byte-order mark and all
    QString abnormalEnd; // how the tool ended when exit is -1: the signal or the time it ran
};

struct CliRun {
    QStringList args;
    QByteArray input; // standard input
};

// Makes runCli run a copy of the tool that any user can reach, for a child that drops root.
void runCliFromAnywhere();

// Runs the real zqtrain-cli with `args`, feeding `input` to its standard input.
CliResult runCli(const QStringList& args, const QByteArray& input = {});

// Runs the real zqtrain-cli once per run, a few at a time, each stopped after `timeoutMs`;
// the results are in the order of the runs.
std::vector<CliResult> runCliBatch(const std::vector<CliRun>& runs, int timeoutMs);

// The block of a record with its stored patternCount, not brought up to date: what a file that
// the editor did not write may hold.
QByteArray rawBlock(const TrainRecord& record);

// A test with a temporary folder for its files.
class CliTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Writes bytes to a file in the folder; returns its path.
    QString file(const QString& name, const QByteArray& bytes) const;
    // A train data file (or, for a ".zqt" name, the one block) of these records as the editor
    // writes them.
    QString trains(const QString& name, const std::vector<TrainRecord>& records) const;
    // The bytes the editor's save writes for these records.
    QByteArray savedBytes(const std::vector<TrainRecord>& records) const;
    bool exists(const QString& name) const;

  private:
    QTemporaryDir dir_;
};

} // namespace zq::test
